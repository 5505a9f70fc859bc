#pragma once

class QKeyEvent;

namespace ui {
class Window;
}

namespace host {

// The keys that move what the keyboard's focus is in, as a desktop's lists and pages move. A picker's wheel
// with the focus turns: Up and Down by a row, Page Up and Page Down by what it shows, Home and End to its
// ends. Elsewhere the scroll view around the focus (where there is none, the one under the middle of the
// window) scrolls: the arrows by a wheel's notch along their way, Page Up and Page Down (Space and
// Shift+Space where the focus is nothing to press) by most of what it shows, Home and End (with Ctrl or
// without) to its ends; a pager turns a page for an arrow or a page key, and goes to its first or last page
// for Home or End (Ctrl+Home and Ctrl+End pass it by for the scroll view around it). Where the focus went out
// of sight with the scroll (or was nowhere), the first view of the focus chain that shows in the moved scroll
// view takes it.
class KeyScrolling {
  public:
    // `editing`: a text input has the keys, which keep their own meaning but Page Up and Page Down.
    // Returns whether the key moved something.
    static bool handle(ui::Window& window, const QKeyEvent& event, bool editing);
};

}  // namespace host
