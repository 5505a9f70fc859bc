#pragma once

#include <QImage>

namespace ui::detail {

// A cheap blur close to a Gaussian: a box blur of `radius` pixels run three times over every channel of a
// 32-bit image (premultiplied or plain ARGB), edges clamped.
void boxBlur(QImage& image, int radius);

// Whether every pixel of `area` (inside a 32-bit `image`) has one colour: a blur leaves such an area as it
// is.
bool oneColour(const QImage& image, const QRect& area);

}  // namespace ui::detail
