#pragma once

#include <QPainter>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/geometry/Rect.h"

namespace ui::detail {

// Draws an image scaled into `rect`; resizable images keep their caps (nine-patch).
void drawImage(QPainter& painter, const Image& image, const Rect& rect);
// Tiles the image (at its scale) over `rect`, starting at the painter's origin, at `alpha` (a pattern
// colour's alpha).
void drawTiled(QPainter& painter, const Image& image, const Rect& rect, double alpha = 1.0);

}  // namespace ui::detail
