#pragma once

#include <memory>

namespace ui {
class ActionSheet;
class Window;
}  // namespace ui

namespace host {

// The window's context menu of home-screen shortcuts: the application's shortcut items as the buttons of an
// action sheet over the window, and "取消". Choosing one performs it through the application lifecycle.
class ShortcutMenu {
  public:
    static constexpr const char* kCancelTitle = "取消";

    // Shows the menu over `window`; null (and nothing shown) when the application declares no shortcut.
    static std::shared_ptr<ui::ActionSheet> show(ui::Window& window);
};

}  // namespace host
