#pragma once

#include <QImage>

namespace ui {
class View;
}

namespace ui::detail {

// Draws the view's bounds (untransformed, at its own origin) into `frame` at `scale` pixels per point, after
// layout: `frame` is kept when it has the size the view needs (a window's frame from one paint to the next)
// and made anew when not. A frame known to be clear (transparent) already is not cleared again.
enum class FrameState { Drawn, Clear };
void drawFrame(View& view, double scale, QImage& frame, FrameState state = FrameState::Drawn);

}  // namespace ui::detail
