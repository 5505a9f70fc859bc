#pragma once

#include <optional>

#include "platform/ui/geometry/Rect.h"
#include "platform/ui/geometry/Size.h"

namespace ui {

// The device's screen: 375 x 667 points at 2 pixels per point, like the window. Tests may pretend another
// size (a 320-point-wide phone) for layouts that follow the screen width.
class Screen {
  public:
    static Rect bounds();
    static double scale();
    static void setSizeForTesting(std::optional<Size> size);
};

}  // namespace ui
