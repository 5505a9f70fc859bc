/*
 * Builds paths from moves, lines, curves and arcs, and answers questions about them: their box,
 * whether a point lies inside, and where a point on a segment is. The shape makers and addArc() go
 * through moveTo(), lineTo(), curveTo() and close(), which append elements and keep current_ and
 * subpathStart_ in step. Drawing calls on an empty path put a move first, and startPoint() and
 * flatten() build on that. contains() works on polygons made by flatten(), while pointOnSegment()
 * evaluates the curves themselves.
 */
#include "platform/ui/drawing/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {
constexpr double kKappa = 0.5522847498307936;  // control distance of a quarter circle of radius 1
}

// Runs clockwise on screen, as roundedRect() and oval() do. Windings of the same direction add up,
// so one such shape appended inside another makes no hole for contains(). The left side is drawn
// by the close.
BezierPath BezierPath::rect(const Rect& r) {
    const Rect s = r.standardized();
    BezierPath p;
    p.moveTo({s.minX(), s.minY()});
    p.lineTo({s.maxX(), s.minY()});
    p.lineTo({s.maxX(), s.maxY()});
    p.lineTo({s.minX(), s.maxY()});
    p.close();
    return p;
}

BezierPath BezierPath::roundedRect(const Rect& r, double radius) {
    return roundedRect(r, AllCorners, {radius, radius});
}

BezierPath BezierPath::roundedRect(const Rect& r, unsigned corners, Size radii) {
    const Rect s = r.standardized();
    // At most half a side, so that two corners never overlap: a radius of 30 on a 100 by 40
    // rectangle becomes 30 across and 20 down. The sides must not be negative here, as std::clamp
    // needs its lower bound below the upper.
    const double rx = std::clamp(radii.width, 0.0, s.width() / 2);
    const double ry = std::clamp(radii.height, 0.0, s.height() / 2);
    if (rx <= 0 || ry <= 0 || corners == 0) {
        return rect(s);
    }
    const double kx = rx * kKappa, ky = ry * kKappa;
    const double x1 = s.minX(), y1 = s.minY(), x2 = s.maxX(), y2 = s.maxY();
    BezierPath p;
    if (corners & TopLeft) {
        // Starts on the left side just below the corner, where the close at the end comes back to.
        p.moveTo({x1, y1 + ry});
        p.curveTo({x1 + rx, y1}, {x1, y1 + ry - ky}, {x1 + rx - kx, y1});
    } else {
        p.moveTo({x1, y1});
    }
    if (corners & TopRight) {
        p.lineTo({x2 - rx, y1});
        p.curveTo({x2, y1 + ry}, {x2 - rx + kx, y1}, {x2, y1 + ry - ky});
    } else {
        p.lineTo({x2, y1});
    }
    if (corners & BottomRight) {
        p.lineTo({x2, y2 - ry});
        p.curveTo({x2 - rx, y2}, {x2, y2 - ry + ky}, {x2 - rx + kx, y2});
    } else {
        p.lineTo({x2, y2});
    }
    if (corners & BottomLeft) {
        p.lineTo({x1 + rx, y2});
        p.curveTo({x1, y2 - ry}, {x1 + rx - kx, y2}, {x1, y2 - ry + ky});
    } else {
        p.lineTo({x1, y2});
    }
    p.close();
    return p;
}

// Four quarter curves from the rightmost point by way of the bottom, left and top.
BezierPath BezierPath::oval(const Rect& r) {
    const Rect s = r.standardized();
    const double rx = s.width() / 2, ry = s.height() / 2, cx = s.midX(), cy = s.midY();
    const double kx = rx * kKappa, ky = ry * kKappa;
    BezierPath p;
    p.moveTo({cx + rx, cy});
    p.curveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    p.curveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    p.curveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    p.curveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    p.close();
    return p;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    BezierPath p;
    p.addArc(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void BezierPath::moveTo(Point p) {
    elements_.push_back({ElementType::MoveTo, {p, {}, {}}});
    current_ = subpathStart_ = p;
}

// On an empty path there is nothing to draw from, so the point becomes the start and no segment is
// added.
void BezierPath::lineTo(Point p) {
    if (elements_.empty()) {
        moveTo(p);
        return;
    }
    elements_.push_back({ElementType::LineTo, {p, {}, {}}});
    current_ = p;
}

void BezierPath::quadCurveTo(Point end, Point control) {
    if (elements_.empty()) {
        moveTo(current_);
    }
    // Stored in drawing order, control before end, although the parameters name the end first;
    // readers of points[] rely on this.
    elements_.push_back({ElementType::QuadCurveTo, {control, end, {}}});
    current_ = end;
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    if (elements_.empty()) {
        moveTo(current_);
    }
    elements_.push_back({ElementType::CurveTo, {control1, control2, end}});
    current_ = end;
}

void BezierPath::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    // Screen coordinates grow downwards, so increasing angles turn clockwise on screen.
    double sweep = endAngle - startAngle;
    const double full = 2 * std::numbers::pi;
    // Brings the sweep to the asked direction by whole turns, then limits it to one. Clockwise
    // from 3π/2 to 0 is -3π/2 at first and becomes π/2; anticlockwise from 0 to π/2 becomes -3π/2.
    if (clockwise) {
        while (sweep < 0) sweep += full;
        if (sweep > full) sweep = full;
    } else {
        while (sweep > 0) sweep -= full;
        if (sweep < -full) sweep = -full;
    }
    const Point start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
    // An arc added to a path with elements is joined to its current point by a line.
    if (elements_.empty()) {
        moveTo(start);
    } else {
        lineTo(start);
    }
    // Pieces of at most a quarter turn, where one cubic follows the circle closely: 100 degrees
    // make two of 50. The small subtraction keeps rounding from turning exactly four quarters into
    // five pieces; a zero sweep still gets one.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // Control distance for an arc of this angle on radius 1; a quarter turn gives kKappa. It takes
    // the sign of the step, which points the controls the right way for anticlockwise arcs.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const double b = a + step;
        const Point p0{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        const Point p3{center.x + radius * std::cos(b), center.y + radius * std::sin(b)};
        // The controls lie on the tangents at both ends: forward from p0, backward from p3.
        const Point c1{p0.x - k * radius * std::sin(a), p0.y + k * radius * std::cos(a)};
        const Point c2{p3.x + k * radius * std::sin(b), p3.y - k * radius * std::cos(b)};
        curveTo(p3, c1, c2);
        a = b;
    }
}

void BezierPath::close() {
    if (!elements_.empty()) {
        elements_.push_back({ElementType::Close, {}});
        // Drawing goes on from the start of the closed subpath, not from its last point.
        current_ = subpathStart_;
    }
}

void BezierPath::append(const BezierPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    // An empty path appended leaves the current point where it was.
    if (!other.elements_.empty()) {
        current_ = other.current_;
        subpathStart_ = other.subpathStart_;
    }
}

void BezierPath::apply(const AffineTransform& t) {
    for (Element& e : elements_) {
        for (Point& p : e.points) {
            p = t.apply(p);
        }
    }
    // The pen state moves along, or segments added later would start from the old place.
    current_ = t.apply(current_);
    subpathStart_ = t.apply(subpathStart_);
}

// The box of all end and control points, which can be larger than the curve: from (0, 0) to (10,
// 0) with controls (0, 10) and (10, 10) it is 10 high, though the curve reaches only 7.5. An empty
// path gives a zero rectangle.
Rect BezierPath::bounds() const {
    bool any = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    auto add = [&](Point p) {
        if (!any) {
            x1 = x2 = p.x;
            y1 = y2 = p.y;
            any = true;
            return;
        }
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    };
    for (const Element& e : elements_) {
        // Counts the slots the type really uses; the others hold default points that would stretch
        // the box.
        const int n = e.type == ElementType::CurveTo       ? 3
                      : e.type == ElementType::QuadCurveTo ? 2
                      : e.type == ElementType::Close       ? 0
                                                           : 1;
        for (int i = 0; i < n; ++i) {
            add(e.points[i]);
        }
    }
    return {x1, y1, x2 - x1, y2 - y1};
}

namespace {
// Flattens the path into closed polygons for the winding test.
std::vector<std::vector<Point>> flatten(const std::vector<BezierPath::Element>& elements) {
    std::vector<std::vector<Point>> polys;
    Point cur;
    for (const auto& e : elements) {
        switch (e.type) {
            case BezierPath::ElementType::MoveTo:
                polys.push_back({e.points[0]});
                cur = e.points[0];
                break;
            case BezierPath::ElementType::LineTo:
                if (polys.empty()) polys.push_back({cur});
                polys.back().push_back(e.points[0]);
                cur = e.points[0];
                break;
            case BezierPath::ElementType::QuadCurveTo:
            case BezierPath::ElementType::CurveTo: {
                if (polys.empty()) polys.push_back({cur});
                const bool quad = e.type == BezierPath::ElementType::QuadCurveTo;
                const Point p0 = cur;
                // Sixteen chords per curve. It begins at 1 because the start point is already in
                // the polygon.
                for (int i = 1; i <= 16; ++i) {
                    const double t = i / 16.0, u = 1 - t;
                    Point q;
                    if (quad) {
                        q = p0 * (u * u) + e.points[0] * (2 * u * t) + e.points[1] * (t * t);
                    } else {
                        q = p0 * (u * u * u) + e.points[0] * (3 * u * u * t) + e.points[1] * (3 * u * t * t) +
                            e.points[2] * (t * t * t);
                    }
                    polys.back().push_back(q);
                }
                cur = quad ? e.points[1] : e.points[2];
                break;
            }
            // Nothing to add: contains() joins each polygon's last point to its first, so open
            // subpaths count as closed too.
            case BezierPath::ElementType::Close:
                break;
        }
    }
    return polys;
}
}  // namespace

// Nonzero winding rule: edges crossing a ray from p to the right count +1 going down and -1 going
// up. For (5, 5) in a 10 by 10 rect() at the origin only the right side counts, which gives 1.
bool BezierPath::contains(Point p) const {
    int winding = 0;
    for (const auto& poly : flatten(elements_)) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Point a = poly[i];
            const Point b = poly[(i + 1) % poly.size()];
            const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // One end is included and the other not, so a corner exactly at p's height is not
            // counted twice and a horizontal edge not at all.
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0) ++winding;
            } else if (b.y <= p.y && cross < 0) {
                --winding;
            }
        }
    }
    return winding != 0;
}

// Lines and curves only; the side drawn by a close is no segment, so rect() has 3 and not 4.
std::size_t BezierPath::segmentCount() const {
    return static_cast<std::size_t>(std::count_if(elements_.begin(), elements_.end(), [](const Element& e) {
        return e.type != ElementType::MoveTo && e.type != ElementType::Close;
    }));
}

Point BezierPath::startPoint() const {
    return elements_.empty() ? Point{} : elements_.front().points[0];
}

// Segments are numbered from 0 as segmentCount() counts them, and t runs from 0 at the start to 1
// at the end. A number past the last segment gives the last point reached, an empty path the
// default point.
Point BezierPath::pointOnSegment(std::size_t segment, double t) const {
    Point cur = startPoint();
    std::size_t index = 0;
    for (const Element& e : elements_) {
        if (e.type == ElementType::MoveTo) {
            cur = e.points[0];
            continue;
        }
        if (e.type == ElementType::Close) {
            continue;
        }
        const double u = 1 - t;
        if (index == segment) {
            switch (e.type) {
                case ElementType::LineTo:
                    return cur * u + e.points[0] * t;
                case ElementType::QuadCurveTo:
                    return cur * (u * u) + e.points[0] * (2 * u * t) + e.points[1] * (t * t);
                case ElementType::CurveTo:
                    return cur * (u * u * u) + e.points[0] * (3 * u * u * t) + e.points[1] * (3 * u * t * t) +
                           e.points[2] * (t * t * t);
                default:
                    break;
            }
        }
        // Skipped segments still move `cur`, as each one starts where the one before it ended.
        cur = e.type == ElementType::LineTo        ? e.points[0]
              : e.type == ElementType::QuadCurveTo ? e.points[1]
                                                   : e.points[2];
        ++index;
    }
    return cur;
}

}  // namespace ui
