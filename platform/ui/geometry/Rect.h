#pragma once

#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/geometry/Size.h"

namespace ui {

// A rectangle in points: an origin and a size. Functions read the standardised rectangle (a negative width or
// height counts from the other edge), as the platform's frame arithmetic does.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
    constexpr bool operator==(const Rect&) const = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }

    Rect standardized() const;
    double minX() const;
    double minY() const;
    double maxX() const;
    double maxY() const;
    double midX() const;
    double midY() const;
    Point center() const { return {midX(), midY()}; }

    bool isEmpty() const;
    bool contains(Point p) const;  // the maximum edges are outside
    bool contains(const Rect& r) const;
    bool intersects(const Rect& r) const;
    Rect intersection(const Rect& r) const;  // an empty rectangle at the origin when they do not meet
    Rect united(const Rect& r) const;
    Rect offsetBy(double dx, double dy) const;
    Rect insetBy(double dx, double dy) const;
    Rect inset(const EdgeInsets& insets) const;
    Rect integral() const;  // the smallest rectangle on whole points that holds this one
};

}  // namespace ui
