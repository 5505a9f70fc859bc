#include "platform/ui/geometry/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace ui {

AffineTransform AffineTransform::translation(double dx, double dy) {
    return {1, 0, 0, 1, dx, dy};
}
AffineTransform AffineTransform::scale(double sx, double sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotation(double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::translated(double dx, double dy) const {
    return translation(dx, dy).concat(*this);
}
AffineTransform AffineTransform::scaled(double sx, double sy) const {
    return scale(sx, sy).concat(*this);
}
AffineTransform AffineTransform::rotated(double radians) const {
    return rotation(radians).concat(*this);
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const {
    const double det = a * d - b * c;
    if (det == 0.0) {
        return *this;
    }
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::applyToSize(Size s) const {
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Rect s = r.standardized();
    const Point p[4] = {apply({s.minX(), s.minY()}), apply({s.maxX(), s.minY()}), apply({s.minX(), s.maxY()}),
                        apply({s.maxX(), s.maxY()})};
    double x1 = p[0].x, x2 = p[0].x, y1 = p[0].y, y2 = p[0].y;
    for (const Point& q : p) {
        x1 = std::min(x1, q.x);
        x2 = std::max(x2, q.x);
        y1 = std::min(y1, q.y);
        y2 = std::max(y2, q.y);
    }
    return {x1, y1, x2 - x1, y2 - y1};
}

}  // namespace ui
