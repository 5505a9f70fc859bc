#pragma once

#include <QImage>

#include "platform/ui/geometry/EdgeInsets.h"

namespace ui::detail {

struct ImageData {
    QImage image;  // premultiplied ARGB
    double scale = 1.0;
    bool resizable = false;
    EdgeInsets capInsets;      // in points
    bool interpolated = true;  // false: drawn larger or smaller pixel by pixel, edges kept sharp
};

}  // namespace ui::detail
