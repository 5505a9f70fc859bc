#include "platform/ui/geometry/Rect.h"

#include <algorithm>
#include <cmath>

namespace ui {

Rect Rect::standardized() const {
    Rect r = *this;
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

double Rect::minX() const {
    return standardized().origin.x;
}
double Rect::minY() const {
    return standardized().origin.y;
}
double Rect::maxX() const {
    const Rect r = standardized();
    return r.origin.x + r.size.width;
}
double Rect::maxY() const {
    const Rect r = standardized();
    return r.origin.y + r.size.height;
}
double Rect::midX() const {
    return origin.x + size.width / 2.0;
}
double Rect::midY() const {
    return origin.y + size.height / 2.0;
}

bool Rect::isEmpty() const {
    return size.width == 0.0 || size.height == 0.0;
}

bool Rect::contains(Point p) const {
    const Rect r = standardized();
    return !r.isEmpty() && p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY();
}

bool Rect::contains(const Rect& other) const {
    const Rect r = standardized();
    const Rect o = other.standardized();
    return o.minX() >= r.minX() && o.minY() >= r.minY() && o.maxX() <= r.maxX() && o.maxY() <= r.maxY();
}

bool Rect::intersects(const Rect& other) const {
    return !intersection(other).isEmpty();
}

Rect Rect::intersection(const Rect& other) const {
    const Rect a = standardized();
    const Rect b = other.standardized();
    const double x1 = std::max(a.minX(), b.minX());
    const double y1 = std::max(a.minY(), b.minY());
    const double x2 = std::min(a.maxX(), b.maxX());
    const double y2 = std::min(a.maxY(), b.maxY());
    if (x2 <= x1 || y2 <= y1) {
        return {};
    }
    return {x1, y1, x2 - x1, y2 - y1};
}

Rect Rect::united(const Rect& other) const {
    const Rect a = standardized();
    const Rect b = other.standardized();
    if (a.isEmpty() && a.origin == Point{}) {
        return b;
    }
    if (b.isEmpty() && b.origin == Point{}) {
        return a;
    }
    const double x1 = std::min(a.minX(), b.minX());
    const double y1 = std::min(a.minY(), b.minY());
    return {x1, y1, std::max(a.maxX(), b.maxX()) - x1, std::max(a.maxY(), b.maxY()) - y1};
}

Rect Rect::offsetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

Rect Rect::insetBy(double dx, double dy) const {
    const Rect r = standardized();
    return {r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

Rect Rect::inset(const EdgeInsets& i) const {
    return {origin.x + i.left, origin.y + i.top, size.width - i.left - i.right,
            size.height - i.top - i.bottom};
}

Rect Rect::integral() const {
    const Rect r = standardized();
    const double x1 = std::floor(r.minX());
    const double y1 = std::floor(r.minY());
    return {x1, y1, std::ceil(r.maxX()) - x1, std::ceil(r.maxY()) - y1};
}

}  // namespace ui
