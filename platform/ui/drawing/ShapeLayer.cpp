/*
 * Draws a path as a fill with a stroke over it, the stroke cut to a range of the path's length.
 * The stroke range lives in the layer's state and changes through changeState, so it can animate;
 * the path, colours and line style are plain fields whose setters only mark the display changed.
 * Drawing reads the range from the presentation state and has trimmed() cut the path before it is
 * stroked.
 */
#include "platform/ui/drawing/ShapeLayer.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

void ShapeLayer::setPath(std::optional<BezierPath> path) {
    path_ = std::move(path);
    markDisplayChanged();
}

void ShapeLayer::setFillColor(const Color& color) {
    fillColor_ = color;
    markDisplayChanged();
}

void ShapeLayer::setStrokeColor(const Color& color) {
    strokeColor_ = color;
    markDisplayChanged();
}

void ShapeLayer::setLineWidth(double width) {
    style_.lineWidth = width;
    markDisplayChanged();
}

void ShapeLayer::setLineCap(LineCap cap) {
    style_.cap = cap;
    markDisplayChanged();
}

void ShapeLayer::setLineJoin(LineJoin join) {
    style_.join = join;
    markDisplayChanged();
}

void ShapeLayer::setMiterLimit(double limit) {
    style_.miterLimit = limit;
    markDisplayChanged();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern) {
    style_.dashPattern = std::move(pattern);
    markDisplayChanged();
}

void ShapeLayer::setLineDashPhase(double phase) {
    style_.dashPhase = phase;
    markDisplayChanged();
}

void ShapeLayer::setStrokeStart(double fraction) {
    LayerState s = model();
    // Stored as given; drawInContext clamps it to 0 to 1.
    s.strokeStart = fraction;
    changeState(s);
}

void ShapeLayer::setStrokeEnd(double fraction) {
    LayerState s = model();
    s.strokeEnd = fraction;
    changeState(s);
}

void ShapeLayer::drawInContext(GraphicsContext& context) {
    if (!path_ || path_->isEmpty()) return;
    // The fill uses the whole path whatever the stroke range is, and comes first so that the
    // stroke lies over it.
    if (fillColor_.alpha() > 0) context.fillPath(*path_, fillColor_);
    if (strokeColor_.alpha() <= 0 || style_.lineWidth <= 0) return;
    const LayerState shown = presentation();
    const double start = std::clamp(shown.strokeStart, 0.0, 1.0);
    const double end = std::clamp(shown.strokeEnd, 0.0, 1.0);
    // An empty or reversed range strokes nothing.
    if (end <= start) return;
    context.strokePath(trimmed(*path_, start, end), strokeColor_, style_);
}

Rect ShapeLayer::strokedBounds(const BezierPath& path, const StrokeStyle& style) {
    if (path.isEmpty() || style.lineWidth <= 0) return {};
    QPainterPathStroker stroker;
    stroker.setWidth(style.lineWidth);
    detail::setOutline(stroker, style);
    // Measures the stroked outline, not the path: an undashed line from {0, 0} to {10, 0}, 2 wide
    // with flat caps, gives a box 10 by 2 starting at y -1.
    return detail::fromQt(stroker.createStroke(detail::toQt(path)).boundingRect());
}

BezierPath ShapeLayer::trimmed(const BezierPath& path, double start, double end) {
    // Returned untouched, so a full range keeps its curves and closed subpaths; a cut result is
    // made of open straight pieces.
    if (start <= 0.0 && end >= 1.0) return path;
    const QList<QPolygonF> polygons = detail::toQt(path).toSubpathPolygons();
    double total = 0.0;
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 1; i < polygon.size(); ++i)
            total += std::hypot(polygon[i].x() - polygon[i - 1].x(), polygon[i].y() - polygon[i - 1].y());
    }
    BezierPath out;
    if (total <= 0.0) return out;
    // Fractions run over all subpaths together, without the gaps between them. For {0, 0}, {100,
    // 0}, {100, 100} the total is 200, so 0.25 to 0.75 means 50 to 150 and gives {50, 0}, {100,
    // 0}, {100, 50}.
    const double from = start * total;
    const double to = end * total;
    double walked = 0.0;
    for (const QPolygonF& polygon : polygons) {
        bool open = false;  // whether `out` has a current subpath that this polygon continues
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            const QPointF a = polygon[i - 1];
            const QPointF b = polygon[i];
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            const double segStart = walked;
            walked += length;
            // Skips segments outside the range, including those that only touch its ends, and
            // those of no length, which would divide by zero below. The distance walked is already
            // counted by then.
            if (length <= 0.0 || walked <= from || segStart >= to) continue;
            auto at = [&](double distance) {
                const double t = std::clamp((distance - segStart) / length, 0.0, 1.0);
                return Point(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t);
            };
            if (!open) {
                out.moveTo(at(std::max(from, segStart)));
                open = true;
            }
            out.lineTo(at(std::min(to, walked)));
        }
    }
    return out;
}

}  // namespace ui
