#pragma once

#include "platform/ui/drawing/Color.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {

// The animatable properties of a layer: its model values, or what is on screen while animations run.
struct LayerState {
    Rect bounds;
    Point position;
    Point anchorPoint{0.5, 0.5};
    AffineTransform transform;
    double opacity = 1.0;
    Color backgroundColor;
    double cornerRadius = 0.0;
    double borderWidth = 0.0;
    Color borderColor = Color::black();
    Color shadowColor = Color::black();
    double shadowOpacity = 0.0;
    Size shadowOffset{0.0, -3.0};
    double shadowRadius = 3.0;
    double strokeStart = 0.0;  // shape layers
    double strokeEnd = 1.0;

    // The layer's rectangle in its superlayer's coordinates (the bounding box when transformed).
    Rect frame() const;
    // Maps a point of the layer's own (bounds) coordinates into its superlayer's coordinates.
    AffineTransform toSuperlayer() const;
    // Maps a point of the superlayer's coordinates into the layer's own; a layer that is only moved (the
    // most of them) needs no inverse worked out for it.
    Point fromSuperlayer(Point point) const;
};

}  // namespace ui
