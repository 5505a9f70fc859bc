#pragma once

#include <optional>
#include <string>

#include "platform/ui/geometry/Rect.h"
#include "platform/ui/geometry/Size.h"

namespace ui {

// The device's screen, at 2 pixels per point like the window: one of the phones the application lays out for
// (320 x 568, 375 x 667, 414 x 736 points), named by the setting "screenSize" and read once, as a phone's
// screen never changes while the application runs; 375 x 667 when the setting is absent or names no such
// phone. Tests may pretend another size for layouts that follow the screen.
class Screen {
  public:
    static constexpr Size kDefaultSize{375.0, 667.0};

    static Rect bounds();
    static double scale();
    // The phone size a setting names ("320x568"), or nothing for any other text.
    static std::optional<Size> phoneSize(const std::string& setting);
    // A size's name as settings and file names write it: "320x568".
    static std::string sizeName(Size size);
    static void setSizeForTesting(std::optional<Size> size);
};

}  // namespace ui
