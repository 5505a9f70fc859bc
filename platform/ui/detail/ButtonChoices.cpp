/*
 * Keeps the buttons in a list addressed by index and lets one press through per showing. A bad
 * index yields an empty title or does nothing, and press runs the button's own block before the
 * sheet's callback.
 */
#include "platform/ui/detail/ButtonChoices.h"

#include <algorithm>

#include "platform/ui/views/View.h"

namespace ui::detail {

std::int64_t ButtonChoices::insert(std::int64_t index, std::string title, Block block) {
    // With two buttons, index 7 becomes 2 (the end) and -1 becomes 0, so the insertion point stays
    // in range.
    index = std::clamp<std::int64_t>(index, 0, count());
    buttons_.insert(buttons_.begin() + index, Button{std::move(title), std::move(block)});
    return index;
}

void ButtonChoices::setBlock(std::int64_t index, Block block) {
    if (contains(index)) buttons_[static_cast<std::size_t>(index)].block = std::move(block);
}

std::string ButtonChoices::titleAt(std::int64_t index) const {
    return contains(index) ? buttons_[static_cast<std::size_t>(index)].title : std::string();
}

std::int64_t ButtonChoices::indexOf(const std::string& title) const {
    const auto it =
        std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.title == title; });
    return it == buttons_.end() ? -1 : it - buttons_.begin();
}

bool ButtonChoices::press(View& sheet, std::int64_t index, const std::function<void(std::int64_t)>& pressed) {
    if (!showing_ || !contains(index)) return false;
    // The block or the callback may drop the last other reference to the sheet; this one lasts
    // until the return.
    auto keep = sheet.sharedFromThis();
    showing_ = false;  // a second press while the block runs does nothing
    // A copy: the block may replace itself or the buttons.
    const Block block = buttons_[static_cast<std::size_t>(index)].block;
    if (block) block();
    pressed(index);
    return true;
}

}  // namespace ui::detail
