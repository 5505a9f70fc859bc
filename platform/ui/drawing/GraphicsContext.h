#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/drawing/BezierPath.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/drawing/StrokeStyle.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Rect.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextAlignment.h"

namespace ui {

namespace detail {
struct PainterHandle;
}

// A drawing surface in points: views draw themselves into one, and image contexts hand one out. The current
// context (innermost drawing in progress) is available to code that draws without being handed one.
class GraphicsContext {
  public:
    explicit GraphicsContext(detail::PainterHandle* painter);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    static GraphicsContext* current();

    void save();
    void restore();
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& t);
    void clip(const Rect& rect);
    void clip(const BezierPath& path);
    void setAlpha(double alpha);  // multiplies everything drawn after it, until restore()

    // Blurs what is already drawn under `rect` (radius in points), as translucent bars show what lies
    // behind them. Only where the context draws into pixels it can read; elsewhere it does nothing.
    void blurBehind(const Rect& rect, double radius);
    void fillRect(const Rect& rect, const Color& color);
    void clearRect(const Rect& rect);
    void fillPath(const BezierPath& path, const Color& color);
    void strokePath(const BezierPath& path, const Color& color, const StrokeStyle& style = {});
    void strokeRect(const Rect& rect, const Color& color, double lineWidth = 1.0);
    void fillEllipse(const Rect& rect, const Color& color);
    void drawLine(Point from, Point to, const Color& color, double lineWidth = 1.0);
    // Colours at locations from 0 to 1 along the line from `start` to `end` (even spread when empty).
    void drawLinearGradient(const std::vector<Color>& colors, const std::vector<double>& locations,
                            Point start, Point end, const Rect& area);

    // Scales the image into `rect`; a resizable image keeps its caps and stretches its middle.
    void drawImage(const Image& image, const Rect& rect);
    void drawImage(const Image& image, Point at);
    // Tiles the image from the context's origin over `rect`.
    void drawTiledImage(const Image& image, const Rect& rect);

    // Text wrapped into `rect`'s width, at most `maxLines` lines (0 for all), from the top of `rect`.
    void drawText(const std::string& text, const Rect& rect, const Font& font, const Color& color,
                  TextAlignment alignment = TextAlignment::Left, int maxLines = 0,
                  LineBreakMode mode = LineBreakMode::WordWrap);
    void drawText(const AttributedString& text, const Rect& rect, const Font& baseFont,
                  const Color& baseColor, TextAlignment alignment = TextAlignment::Left, int maxLines = 0,
                  LineBreakMode mode = LineBreakMode::WordWrap);
    // One line of text with its top-left at `at`.
    void drawText(const std::string& text, Point at, const Font& font, const Color& color);

    detail::PainterHandle* handle() const { return painter_; }

  private:
    detail::PainterHandle* painter_;
    GraphicsContext* previous_;
};

}  // namespace ui
