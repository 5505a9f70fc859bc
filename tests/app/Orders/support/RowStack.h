#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui {
class TableViewCell;
class View;
}  // namespace ui

namespace ordertest {

// Rows stacked for a picture on the screen background, as wide as the screen: the first `top` points down,
// each `gap` below the one before, the picture ending `bottom` below the last row's gap.
class RowStack {
  public:
    RowStack(double top, double gap, double bottom) : y_(top), gap_(gap), bottom_(bottom) {}

    // Puts the row below the ones before, `height` tall.
    void place(const std::shared_ptr<ui::TableViewCell>& cell, double height);
    // The rows' picture under `name`; whether it was written.
    bool write(const std::string& name) const;

  private:
    std::vector<std::shared_ptr<ui::View>> cells_;
    double y_;
    double gap_;
    double bottom_;
};

}  // namespace ordertest
