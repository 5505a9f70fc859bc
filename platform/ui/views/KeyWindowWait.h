#pragma once

#include <functional>

namespace ui {

class Window;

// Runs `task` with the key window: at once when there is one, otherwise when a window next becomes key (what
// is asked for before the window is shown waits for it), in the order asked.
void withKeyWindow(std::function<void(Window&)> task);

}  // namespace ui
