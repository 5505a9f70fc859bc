#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ui {
class ScrollView;
class View;
class Window;
}  // namespace ui

namespace host {

// Where Tab starts after the keyboard chose an item of a strip (a tab, an option) whose choice scrolled a
// list to a place in it (a shop's shelf, a section of a page): as a page's anchor moves where Tab starts, the
// next Tab goes to the first stop at that place, and Shift+Tab to the stop before that one, wherever the item
// lies in the chain (in a header pinned over the list, in a bar above it). The place holds until the focus
// leaves the item.
class SectionStart {
  public:
    // The keyboard's press of `item`, watched from before it happens: the lists of the window that the
    // program asks to scroll while it is pressed.
    class Press {
      public:
        explicit Press(ui::View& item);
        // The press done: where it asked a list to scroll, Tab from the item starts at that place.
        void done();

      private:
        std::weak_ptr<ui::View> item_;
        std::vector<std::pair<std::weak_ptr<ui::ScrollView>, std::uint64_t>> asks_;
    };

    // The first stop at the place a choice on `from` scrolled a list to, once the list has come there (and on
    // as far as it takes for a stop to show); null where no choice on `from` moved a list, or no stop follows
    // the place. The place is taken: the next key goes on from the stop as from any other.
    static ui::View* take(ui::Window& window, const ui::View& from);
    // The place is forgotten: the focus moved elsewhere.
    static void forget();
};

}  // namespace host
