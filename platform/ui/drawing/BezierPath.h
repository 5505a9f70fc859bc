#pragma once

#include <vector>

#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {

// A path of straight lines and curves in points, for drawing, clipping, shape layers and animations along a
// path.
class BezierPath {
  public:
    enum class ElementType { MoveTo, LineTo, QuadCurveTo, CurveTo, Close };
    struct Element {
        ElementType type;
        Point points[3];  // MoveTo/LineTo: [0]; QuadCurveTo: control [0], end [1]; CurveTo: c1 [0], c2 [1],
                          // end [2]
    };
    enum Corner : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

    static BezierPath rect(const Rect& r);
    static BezierPath roundedRect(const Rect& r, double radius);
    static BezierPath roundedRect(const Rect& r, unsigned corners, Size radii);
    static BezierPath oval(const Rect& r);
    // An arc around `center` from `startAngle` to `endAngle` (radians, 0 along +x, growing clockwise on
    // screen).
    static BezierPath arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point p);
    void lineTo(Point p);
    void quadCurveTo(Point end, Point control);
    void curveTo(Point end, Point control1, Point control2);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void close();
    void append(const BezierPath& other);
    void apply(const AffineTransform& t);

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    Point currentPoint() const { return current_; }
    Rect bounds() const;           // of all points, control points included
    bool contains(Point p) const;  // non-zero winding

    // Points at which each drawn segment ends (the first move included), and the point reached at parameter t
    // of segment i: for keyframe animations along the path, which give every segment the same share of time.
    std::size_t segmentCount() const;
    Point pointOnSegment(std::size_t segment, double t) const;
    Point startPoint() const;

  private:
    std::vector<Element> elements_;
    Point current_;
    Point subpathStart_;
};

}  // namespace ui
