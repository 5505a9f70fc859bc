#pragma once

#include <QImage>

#include "platform/ui/geometry/EdgeInsets.h"

namespace ui::detail {

struct ImageData {
    QImage image;  // premultiplied ARGB
    double scale = 1.0;
    bool resizable = false;
    EdgeInsets capInsets;  // in points
};

}  // namespace ui::detail
