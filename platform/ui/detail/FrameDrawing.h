#pragma once

#include <QImage>

namespace ui {
class View;
}

namespace ui::detail {

// Draws the view's bounds (untransformed, at its own origin) into `frame` at `scale` pixels per point, after
// layout: `frame` is kept when it has the size the view needs (a window's frame from one paint to the next)
// and made anew when not.
void drawFrame(View& view, double scale, QImage& frame);

}  // namespace ui::detail
