#pragma once

#include "platform/ui/controllers/ViewController.h"

namespace ui {

// The application's status bar: the style the application asked for (dark text by default, or white).
class StatusBar {
  public:
    static StatusBarStyle style();
    static void setStyle(StatusBarStyle style);
};

}  // namespace ui
