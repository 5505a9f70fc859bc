#pragma once

#include "platform/ui/geometry/Point.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {

// A 2-D affine transform, mapping (x, y) to (a·x + c·y + tx, b·x + d·y + ty), composed as the platform
// composes them: t1.concat(t2) applies t1 first, then t2.
struct AffineTransform {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(double dx, double dy);
    static AffineTransform scale(double sx, double sy);
    static AffineTransform rotation(double radians);

    AffineTransform translated(double dx, double dy) const;  // translation first, then this
    AffineTransform scaled(double sx, double sy) const;      // scale first, then this
    AffineTransform rotated(double radians) const;           // rotation first, then this
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform inverted() const;  // this transform when it cannot be inverted
    bool isIdentity() const { return *this == AffineTransform{}; }
    bool isInvertible() const { return a * d - b * c != 0.0; }

    Point apply(Point p) const;
    Size applyToSize(Size s) const;   // linear part only
    Rect apply(const Rect& r) const;  // the bounding box of the transformed corners

    bool operator==(const AffineTransform&) const = default;
};

}  // namespace ui
