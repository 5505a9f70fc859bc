#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace ui::detail {

// The buttons of an alert or action sheet, each a title and a block, and the one press that closes it: while
// the sheet shows, pressing a button runs its block once and then what the sheet does on a press (tell its
// delegate, close); another press, or a press of no such button, does nothing.
class ButtonChoices {
  public:
    using Block = std::function<void()>;

    std::int64_t count() const { return static_cast<std::int64_t>(buttons_.size()); }
    bool contains(std::int64_t index) const { return index >= 0 && index < count(); }
    // Adds a button before the one at `index` (at the end when `index` is the count); returns its index.
    std::int64_t insert(std::int64_t index, std::string title, Block block = {});
    std::int64_t add(std::string title, Block block = {}) {
        return insert(count(), std::move(title), std::move(block));
    }
    void setBlock(std::int64_t index, Block block);
    // The title of the button at `index`; empty when there is none.
    std::string titleAt(std::int64_t index) const;
    // The first button with this title, or -1.
    std::int64_t indexOf(const std::string& title) const;

    bool isShowing() const { return showing_; }
    void setShowing(bool showing) { showing_ = showing; }
    // Presses the button at `index` of `sheet` (kept alive meanwhile): false when the sheet is not showing or
    // has no such button; otherwise the sheet stops showing, the block runs and then `pressed(index)`.
    bool press(View& sheet, std::int64_t index, const std::function<void(std::int64_t)>& pressed);

  private:
    struct Button {
        std::string title;
        Block block;
    };
    std::vector<Button> buttons_;
    bool showing_ = false;
};

}  // namespace ui::detail
