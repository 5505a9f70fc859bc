#pragma once

#include <optional>
#include <vector>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/drawing/StrokeStyle.h"

namespace ui {

// A layer that draws a path, in its own bounds coordinates: filled, then stroked. Only the part of the
// outline between strokeStart and strokeEnd (fractions of its length, both animatable) is stroked. As a mask,
// the path is the outline that shows.
class ShapeLayer : public Layer {
  public:
    ShapeLayer() = default;

    const std::optional<BezierPath>& path() const { return path_; }
    void setPath(std::optional<BezierPath> path);
    Color fillColor() const { return fillColor_; }
    void setFillColor(const Color& color);
    Color strokeColor() const { return strokeColor_; }
    void setStrokeColor(const Color& color);
    double lineWidth() const { return style_.lineWidth; }
    void setLineWidth(double width);
    LineCap lineCap() const { return style_.cap; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return style_.join; }
    void setLineJoin(LineJoin join);
    double miterLimit() const { return style_.miterLimit; }
    void setMiterLimit(double limit);
    const std::vector<double>& lineDashPattern() const { return style_.dashPattern; }
    void setLineDashPattern(std::vector<double> pattern);
    double lineDashPhase() const { return style_.dashPhase; }
    void setLineDashPhase(double phase);

    double strokeStart() const { return model().strokeStart; }
    void setStrokeStart(double fraction);
    double strokeEnd() const { return model().strokeEnd; }
    void setStrokeEnd(double fraction);

    void drawInContext(GraphicsContext& context) override;
    std::optional<BezierPath> maskShape() const override { return path_ ? path_ : BezierPath(); }

    // The bounding box of the outline `path` gets when stroked in `style` (caps, joins and miter limit
    // counted).
    static Rect strokedBounds(const BezierPath& path, const StrokeStyle& style);
    // The same for this layer's path and line style.
    Rect strokedPathBounds() const { return path_ ? strokedBounds(*path_, style_) : Rect(); }

    // The part of `path` between the fractions `start` and `end` of its length, as straight segments (curves
    // are flattened); the whole path when the range covers it.
    static BezierPath trimmed(const BezierPath& path, double start, double end);

  private:
    std::optional<BezierPath> path_;
    Color fillColor_ = Color::black();
    Color strokeColor_ = Color::clear();
    StrokeStyle style_;
};

}  // namespace ui
