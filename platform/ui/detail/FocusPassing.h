#pragma once

#include <functional>

namespace ui {
class View;
}

namespace ui::detail {

// How a view that takes the keys as they come (a web page) hands the keyboard's focus on once what it shows
// has nothing more to focus that way (Tab past its last link): the window's keyboard focus goes on to the
// next (or previous) view, as Tab goes on from any other view. The host installs how; main thread only.
// And the way the focus comes to such a view, so that it begins at its first link when Tab brings the focus
// and at its last when Shift+Tab does. And where the keyboard moved the focus, for a view that asks whether
// it is inside (View::holdsKeyboardFocus).
class FocusPassing {
  public:
    using PassOn = std::function<void(View& from, bool forward)>;
    static void install(PassOn passOn);
    // Passes the focus on from `from`, which has it; nothing without a host.
    static void passOn(View& from, bool forward);

    // The view the keyboard's or a screen reader's focus is on (the one with the focus ring, or where a new
    // screen put the reader's focus), or null: no host, no focus, or a focus that came by a touch or the
    // mouse.
    using Where = std::function<View*()>;
    static void installWhere(Where where);
    static View* keyboardFocus();

    // How the view that takes the focus now is given it.
    enum class Way { Given, Forward, Backward };
    static Way way();
    // While it lives, the window's focus moves on by Tab (forward) or Shift+Tab.
    class Moving {
      public:
        explicit Moving(bool forward);
        ~Moving();
        Moving(const Moving&) = delete;
        Moving& operator=(const Moving&) = delete;

      private:
        Way before_;
    };
};

}  // namespace ui::detail
