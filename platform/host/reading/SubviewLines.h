#pragma once

#include <cstddef>
#include <vector>

namespace ui {
class View;
}

namespace host {

// The drawn views directly inside a view, by the stretch of the window's height that each one's frame spans:
// which of them a line across the window crosses, found without looking at every one (a list of 400 rows
// asked about each text in it).
class SubviewLines {
  public:
    explicit SubviewLines(const ui::View& view);
    // The drawn views inside whose frame in the window spans the height `y`, its top and foot included, in
    // drawing order.
    std::vector<const ui::View*> at(double y) const;
    // The same of the views inside `view`: read once per gathering of the keyboard's stops (ViewRecords),
    // afresh outside one.
    static std::vector<const ui::View*> crossing(const ui::View& view, double y);

  private:
    struct Span {
        double top = 0;
        double foot = 0;
        std::size_t order = 0;
        const ui::View* view = nullptr;
    };
    std::vector<Span> spans_;  // by their tops
    double tallest_ = 0;
};

}  // namespace host
