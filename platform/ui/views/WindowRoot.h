#pragma once

#include <memory>

namespace ui {

class ViewController;
class Window;

// The screen at the root of a window: its view becomes the window's root view, and it appears (and the one it
// replaces disappears) as the window shows it.
class WindowRoot {
  public:
    static void setRootViewController(Window& window, std::shared_ptr<ViewController> controller);
    static std::shared_ptr<ViewController> rootViewController(const Window& window);
};

}  // namespace ui
