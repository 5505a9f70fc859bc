/*
 * Converts between a layer's bounds coordinates and its superlayer's; the anchor point is the spot
 * that lands on position.
 */
#include "platform/ui/drawing/LayerState.h"

namespace ui {

AffineTransform LayerState::toSuperlayer() const {
    const double ax = bounds.origin.x + anchorPoint.x * bounds.size.width;
    const double ay = bounds.origin.y + anchorPoint.y * bounds.size.height;
    // The anchor is moved to the origin first, so that the transform turns and scales about it.
    return AffineTransform::translation(-ax, -ay).concat(transform).concat(
        AffineTransform::translation(position.x, position.y));
}

Point LayerState::fromSuperlayer(Point point) const {
    if (transform.isIdentity()) {
        const double ax = bounds.origin.x + anchorPoint.x * bounds.size.width;
        const double ay = bounds.origin.y + anchorPoint.y * bounds.size.height;
        // With bounds of 100 by 50 at the origin, a centred anchor and position {60, 45}, the
        // point {10, 20} maps to {0, 0}.
        return {point.x - (position.x - ax), point.y - (position.y - ay)};
    }
    return toSuperlayer().inverted().apply(point);
}

Rect LayerState::frame() const {
    return toSuperlayer().apply(bounds);
}

}  // namespace ui
