/*
 * Draws shapes, images, gradients and text through the QPainter in the handle, converting the
 * toolkit's types to Qt's on the way. Contexts form a stack through previous_: the constructor
 * makes the new one current and the destructor brings back the one before, so they must be
 * destroyed in reverse order of creation. Transform, clip and opacity live in the painter and
 * build up until restore(), so calls to save() and restore() must pair up. Outlines of rectangles
 * and single lines end in strokePath(), ellipses in fillPath().
 */
#include "platform/ui/drawing/GraphicsContext.h"

#include <QLinearGradient>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "platform/ui/detail/BoxBlur.h"
#include "platform/ui/detail/ImageDrawing.h"
#include "platform/ui/detail/PainterHandle.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/TextLayout.h"

namespace ui {

namespace {
// One pointer for the whole process, not one per thread, returned by reference so that the
// constructor and destructor can assign to it.
GraphicsContext*& currentContext() {
    static GraphicsContext* context = nullptr;
    return context;
}

QPen penFor(const Color& color, const StrokeStyle& style) {
    QPen pen(detail::toQt(color));
    pen.setWidthF(style.lineWidth);
    detail::setOutline(pen, style);
    if (!style.dashPattern.empty() && style.lineWidth > 0) {
        // Qt measures dashes in line widths.
        QList<qreal> dashes;
        for (double d : style.dashPattern) {
            // A dash of 6 at line width 2 becomes 3; negative lengths count as 0. The width check
            // above keeps this from dividing by zero.
            dashes.append(std::max(d, 0.0) / style.lineWidth);
        }
        // Qt wants pairs of dash and gap, so an odd pattern is repeated once: {4, 2, 1} becomes
        // {4, 2, 1, 4, 2, 1}.
        if (dashes.size() % 2 == 1) {
            dashes.append(dashes);
        }
        pen.setDashPattern(dashes);
        pen.setDashOffset(style.dashPhase / style.lineWidth);
    }
    return pen;
}
}  // namespace

GraphicsContext::GraphicsContext(detail::PainterHandle* painter)
    : painter_(painter), previous_(currentContext()) {
    // previous_ has already been read in the initialiser list, so the outer context is not lost
    // here.
    currentContext() = this;
}

GraphicsContext::~GraphicsContext() {
    currentContext() = previous_;
}

GraphicsContext* GraphicsContext::current() {
    return currentContext();
}

void GraphicsContext::save() {
    painter_->painter->save();
}
void GraphicsContext::restore() {
    painter_->painter->restore();
}
void GraphicsContext::translate(double dx, double dy) {
    painter_->painter->translate(dx, dy);
}
void GraphicsContext::scale(double sx, double sy) {
    painter_->painter->scale(sx, sy);
}
void GraphicsContext::rotate(double radians) {
    // Qt takes degrees.
    painter_->painter->rotate(radians * 180.0 / 3.14159265358979323846);
}
void GraphicsContext::concat(const AffineTransform& t) {
    // The true combines t with the transform in force, instead of replacing it; points go through
    // t first.
    painter_->painter->setTransform(detail::toQt(t), true);
}
void GraphicsContext::clip(const Rect& rect) {
    // Intersecting can only narrow the clip; restore() is what widens it again.
    painter_->painter->setClipRect(detail::toQt(rect), Qt::IntersectClip);
}
void GraphicsContext::clip(const BezierPath& path) {
    painter_->painter->setClipPath(detail::toQt(path), Qt::IntersectClip);
}
void GraphicsContext::setAlpha(double alpha) {
    // Nested calls multiply: 0.5 inside 0.5 draws at 0.25. The clamp keeps an inner call from
    // raising the opacity.
    painter_->painter->setOpacity(painter_->painter->opacity() * std::clamp(alpha, 0.0, 1.0));
}

void GraphicsContext::blurBehind(const Rect& rect, double radius) {
    QPainter& p = *painter_->painter;
    QPaintDevice* device = p.device();
    // The cast to QImage below depends on this check of the device type.
    if (device == nullptr || device->devType() != QInternal::Image || rect.isEmpty()) {
        return;
    }
    auto& target = *static_cast<QImage*>(device);
    if (target.format() != QImage::Format_ARGB32_Premultiplied) {
        return;
    }
    // In device pixels; three box passes of half the radius come close to a Gaussian of that radius.
    const QTransform toDevice = p.transform();
    // The root of the determinant is the transform's mean scale. A radius of 10 at scale 2 has
    // determinant 4, so 10 * 2 / 2 gives 10 pixels for each pass.
    const int pixels =
        static_cast<int>(std::lround(radius * std::sqrt(std::abs(toDevice.determinant())) / 2));
    const QRect area = toDevice.mapRect(detail::toQt(rect)).toAlignedRect().intersected(target.rect());
    if (pixels < 1 || area.isEmpty()) {
        return;
    }
    // What lies just outside the area bleeds in, as it does on the phone.
    const QRect source = area.adjusted(-pixels, -pixels, pixels, pixels).intersected(target.rect());
    // A bar over one colour (an empty screen, a plain background) shows that colour as it is.
    if (detail::oneColour(target, source)) return;
    // The blur works on a copy, so the target's own pixels stay intact until the result is drawn
    // back.
    QImage blurred = target.copy(source);
    detail::boxBlur(blurred, pixels);
    p.save();
    // The area is already in device pixels; with the transform left on, it would be scaled and
    // moved twice. The clip stays in force.
    p.resetTransform();
    // Replaces the sharp pixels; blending would let them show through wherever the blurred ones
    // are translucent.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Only the middle of the copy is drawn, without its margin: for an area at x = 20 and 10
    // pixels of blur, the copy starts at 10 and is read from 10 on. At the target's edge the
    // margin is cut off and the offset shrinks with it.
    p.drawImage(area.topLeft(), blurred, area.translated(-source.topLeft()));
    p.restore();
}

void GraphicsContext::fillRect(const Rect& rect, const Color& color) {
    if (color.patternImage()) {
        detail::drawTiled(*painter_->painter, *color.patternImage(), rect, color.alpha());
        return;
    }
    painter_->painter->fillRect(detail::toQt(rect), detail::toQt(color));
}

void GraphicsContext::clearRect(const Rect& rect) {
    QPainter& p = *painter_->painter;
    const auto mode = p.compositionMode();
    // Clear mode erases what is there; filling with a transparent colour in the normal mode would
    // change nothing.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(detail::toQt(rect), Qt::transparent);
    p.setCompositionMode(mode);
}

void GraphicsContext::fillPath(const BezierPath& path, const Color& color) {
    QPainter& p = *painter_->painter;
    // Saving and restoring keeps the antialiasing hint from reaching later calls.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(detail::toQt(path), detail::toQt(color));
    p.restore();
}

void GraphicsContext::strokePath(const BezierPath& path, const Color& color, const StrokeStyle& style) {
    // A Qt pen of width 0 still draws a line one pixel wide, so a zero width has to stop here.
    if (style.lineWidth <= 0) {
        return;
    }
    QPainter& p = *painter_->painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(detail::toQt(path), penFor(color, style));
    p.restore();
}

void GraphicsContext::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
    StrokeStyle style;
    style.lineWidth = lineWidth;
    strokePath(BezierPath::rect(rect), color, style);
}

void GraphicsContext::fillEllipse(const Rect& rect, const Color& color) {
    fillPath(BezierPath::oval(rect), color);
}

void GraphicsContext::drawLine(Point from, Point to, const Color& color, double lineWidth) {
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    StrokeStyle style;
    style.lineWidth = lineWidth;
    strokePath(path, color, style);
}

void GraphicsContext::drawLinearGradient(const std::vector<Color>& colors,
                                         const std::vector<double>& locations, Point start, Point end,
                                         const Rect& area) {
    if (colors.empty()) {
        return;
    }
    QLinearGradient gradient(detail::toQt(start), detail::toQt(end));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // A colour without a location is placed by its index: three colours fall at 0, 0.5 and 1.
        // A single colour goes to 0, which avoids dividing by zero.
        double at = i < locations.size() ? locations[i]
                    : colors.size() == 1 ? 0.0
                                         : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
        gradient.setColorAt(std::clamp(at, 0.0, 1.0), detail::toQt(colors[i]));
    }
    // Parts of the area before the start or past the end take the nearest end colour, Qt's default
    // spread.
    painter_->painter->fillRect(detail::toQt(area), gradient);
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    QPainter& p = *painter_->painter;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    detail::drawImage(p, image, rect);
    p.restore();
}

void GraphicsContext::drawImage(const Image& image, Point at) {
    drawImage(image, Rect(at, image.size()));
}

void GraphicsContext::drawTiledImage(const Image& image, const Rect& rect) {
    detail::drawTiled(*painter_->painter, image, rect);
}

void GraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font,
                               const Color& color, TextAlignment alignment, int maxLines,
                               LineBreakMode mode) {
    drawText(AttributedString(text), rect, font, color, alignment, maxLines, mode);
}

void GraphicsContext::drawText(const AttributedString& text, const Rect& rect, const Font& baseFont,
                               const Color& baseColor, TextAlignment alignment, int maxLines,
                               LineBreakMode mode) {
    auto layout = detail::TextLayout::make(text, baseFont, rect.width(), maxLines, mode);
    layout->draw(*painter_->painter, detail::toQt(rect.origin), rect.width(), alignment, baseColor);
}

void GraphicsContext::drawText(const std::string& text, Point at, const Font& font, const Color& color) {
    auto layout = detail::TextLayout::make(AttributedString(text), font, 0, 1, LineBreakMode::Clip);
    // There is no rectangle to align in, so the width of the laid-out line stands in for one.
    layout->draw(*painter_->painter, detail::toQt(at), layout->size().width, TextAlignment::Left, color);
}

}  // namespace ui
