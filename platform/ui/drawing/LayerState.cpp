#include "platform/ui/drawing/LayerState.h"

namespace ui {

AffineTransform LayerState::toSuperlayer() const {
    const double ax = bounds.origin.x + anchorPoint.x * bounds.size.width;
    const double ay = bounds.origin.y + anchorPoint.y * bounds.size.height;
    return AffineTransform::translation(-ax, -ay).concat(transform).concat(
        AffineTransform::translation(position.x, position.y));
}

Rect LayerState::frame() const {
    return toSuperlayer().apply(bounds);
}

}  // namespace ui
