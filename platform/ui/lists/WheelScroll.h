#pragma once

#include "platform/ui/geometry/Point.h"

namespace ui {

class View;

// The desktop's mouse wheel and touchpad over a view tree: they scroll the content under the pointer
// directly, a few lines a notch, and never touch it (no tap, no drag, no fling).
class WheelScroll {
  public:
    // The wheel's turn as the desktop counts it (eighths of a degree, 120 a notch; positive away from the
    // person, which shows what lies above or to the left), as a scroll in points.
    static Point fromAngle(double x, double y);
    // A touchpad's move in points (positive when the content follows the fingers down or right), as a scroll.
    static Point fromPixels(double x, double y);

    // Scrolls by `delta` the innermost scroll view under `at` (in `root`'s coordinates) that can move so,
    // else the nearest one around it that can. False when none moved.
    static bool send(View& root, Point at, Point delta);
};

}  // namespace ui
