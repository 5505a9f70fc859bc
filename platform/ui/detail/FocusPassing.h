#pragma once

#include <functional>

namespace ui {
class View;
}

namespace ui::detail {

// How a view that takes the keys as they come (a web page) hands the keyboard's focus on once what it shows
// has nothing more to focus that way (Tab past its last link): the window's keyboard focus goes on to the
// next (or previous) view, as Tab goes on from any other view. The host installs how; main thread only.
class FocusPassing {
  public:
    using PassOn = std::function<void(View& from, bool forward)>;
    static void install(PassOn passOn);
    // Passes the focus on from `from`, which has it; nothing without a host.
    static void passOn(View& from, bool forward);
};

}  // namespace ui::detail
