#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/ui/detail/ImagePixels.h"
#include "platform/ui/geometry/EdgeInsets.h"

namespace ui::detail {

struct ImageData {
    std::shared_ptr<const ImagePixels> pixels;  // never null
    double scale = 1.0;
    bool resizable = false;
    EdgeInsets capInsets;      // in points
    bool interpolated = true;  // false: drawn larger or smaller pixel by pixel, edges kept sharp
    std::string name;          // the resource name of a named image (what a screen reader says of it)

    // Premultiplied ARGB, decoded when first asked for.
    const QImage& image() const { return pixels->image(); }
    // In pixels, without decoding.
    QSize pixelSize() const { return pixels->size(); }
};

}  // namespace ui::detail
