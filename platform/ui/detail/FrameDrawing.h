#pragma once

#include <QImage>
#include <QSize>

#include "platform/ui/geometry/Size.h"

namespace ui {
class View;
}

namespace ui::detail {

// Draws the view's bounds (untransformed, at its own origin) into `frame` at `scale` pixels per point, after
// layout: `frame` is kept when it has the size the view needs (a window's frame from one paint to the next)
// and made anew when not. A frame known to be clear (transparent) already is not cleared again. The pictures
// in sight are decoded side by side before the drawing begins; when they are being decoded on other threads
// already (startDecodingVisiblePictures), the drawing begins at once and waits for a picture only when it
// comes to draw it.
enum class FrameState { Drawn, Clear };
// The size in pixels of the frame of `points` at `scale` pixels per point (a pixel at least each way).
QSize frameSize(const Size& points, double scale);
enum class PicturesInSight { Decode, BeingDecoded };
void drawFrame(View& view, double scale, QImage& frame, FrameState state = FrameState::Drawn,
               PicturesInSight pictures = PicturesInSight::Decode);

}  // namespace ui::detail
