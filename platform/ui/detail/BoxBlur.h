#pragma once

#include <QImage>

namespace ui::detail {

// A cheap blur close to a Gaussian: a box blur of `radius` pixels run three times over every channel of a
// 32-bit image (premultiplied or plain ARGB), edges clamped.
void boxBlur(QImage& image, int radius);

}  // namespace ui::detail
