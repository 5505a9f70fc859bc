/*
 * Draws a layer tree depth first onto one QPainter. paintPlaced enters a layer's placement and
 * opacity, then paintContent draws from back to front: shadow, background, contents, the layer's
 * own drawing, sublayers and border, going back to paintPlaced for each sublayer. Transform, clip
 * and opacity live in the painter and build up through the recursion, so each save needs its
 * restore on every way out.
 */
#include "platform/ui/detail/LayerPainter.h"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "platform/ui/detail/BoxBlur.h"
#include "platform/ui/detail/ImageDrawing.h"
#include "platform/ui/detail/PainterHandle.h"
#include "platform/ui/detail/PainterReach.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/views/View.h"

namespace ui::detail {

namespace {

// How far, in points, a layer's own drawing may reach past its bounds: a glyph's edge, a stroke's half.
constexpr double kOverhang = 8.0;

QPainterPath boundsShape(const LayerState& s) {
    const Rect r = s.bounds;
    QPainterPath path;
    if (s.cornerRadius > 0) {
        // Opposite corners may not overlap: a 40 by 20 box with a corner radius of 30 gets min(30,
        // 20, 10) = 10.
        const double radius = std::min({s.cornerRadius, r.width() / 2, r.height() / 2});
        path.addRoundedRect(toQt(r), radius, radius);
    } else {
        path.addRect(toQt(r));
    }
    return path;
}

}  // namespace

void LayerPainter::paintPlaced(Layer& layer) {
    if (layer.isHidden()) {
        return;
    }
    const LayerState s = layer.presentation();
    if (s.opacity <= 0.0) {
        return;
    }
    painter_.save();
    // The true combines this transform with the superlayer's instead of replacing it, so nested
    // placements add up.
    painter_.setTransform(toQt(s.toSuperlayer()), true);
    // setOpacity replaces the old value, hence the product: a layer at 0.5 inside one at 0.5 draws
    // at 0.25.
    painter_.setOpacity(painter_.opacity() * s.opacity);
    paintContent(layer, s);
    painter_.restore();
}

void LayerPainter::paintShadow(Layer& layer, const LayerState& s, const QPainterPath& shape) {
    QPainterPath path = layer.shadowPath() ? toQt(*layer.shadowPath()) : shape;
    if (path.isEmpty()) {
        return;
    }
    // Blur in device pixels, so the shadow is as soft at 2x as at 1x.
    const QTransform device = painter_.transform();
    // The root of the determinant is the mean scale of the transform: at 2x the determinant is 4
    // and the scale 2, while a rotation alone leaves it at 1.
    const double scale = std::sqrt(std::abs(device.determinant()));
    const int radius = static_cast<int>(std::ceil(s.shadowRadius * scale / 2.0));
    // Twice the radius on each side gives the blur room to fade out. A 100 by 50 path with radius
    // 6 needs 124 by 74 points, which is a 248 by 148 mask at 2x.
    const QRectF area =
        path.boundingRect()
            .translated(s.shadowOffset.width, s.shadowOffset.height)
            .adjusted(-s.shadowRadius * 2, -s.shadowRadius * 2, s.shadowRadius * 2, s.shadowRadius * 2);
    const int w = std::max(1, static_cast<int>(std::ceil(area.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(area.height() * scale)));
    // A larger shadow is left out altogether, which holds each of the two images to 64 MiB at four
    // bytes a pixel.
    if (w > 4096 || h > 4096) {
        return;
    }
    QImage mask(w, h, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        // The inner scope ends this painter before boxBlur works on the image's pixels.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // The offset cancels out against the area's corner, so the path lands two radii in from
        // the mask's edges. The offset takes effect through the area when the shadow is drawn.
        p.translate(-area.topLeft() + QPointF(s.shadowOffset.width, s.shadowOffset.height));
        p.fillPath(path, Qt::black);
    }
    boxBlur(mask, radius);
    // Colour the blurred alpha.
    const QColor color = toQt(s.shadowColor);
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.drawImage(0, 0, mask);
        // SourceIn keeps the fill only where the mask has alpha, which turns the black blur into
        // the shadow's colour.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), color);
    }
    painter_.save();
    painter_.setOpacity(painter_.opacity() * s.shadowOpacity * color.alphaF());
    painter_.drawImage(area, shadow);
    painter_.restore();
}

void LayerPainter::paintContent(Layer& layer, const LayerState& s) {
    // A mask hides everything of the layer outside it: shadow, background, content, sublayers and border.
    const auto& mask = layer.mask();
    // This save stays open for the whole method, so both the early return and the end restore it.
    // Only the mask's outline counts, mapped from its own coordinates into this layer's.
    if (mask) {
        const LayerState m = mask->presentation();
        QPainterPath clip;
        if (auto* view = mask->view(); view == nullptr && mask->maskShape()) {
            clip = toQt(*mask->maskShape());
        } else {
            clip.addRect(toQt(m.bounds));
        }
        painter_.save();
        painter_.setClipPath(toQt(m.toSuperlayer()).map(clip), Qt::IntersectClip);
    }
    const QPainterPath shape = boundsShape(s);
    const bool hasBackground = !s.backgroundColor.isClear();
    // The shadow comes before the reach test and the clip to bounds, since it falls outside the
    // bounds and may be visible when they are not.
    if (s.shadowOpacity > 0 && s.shadowColor.alpha() > 0) {
        paintShadow(layer, s, shape);
    }
    // What the layer draws itself (background, contents, its view's drawing, border) lies within its bounds,
    // give or take a glyph's edge: out of the painter's reach it would leave no pixel, and is not drawn. Its
    // sublayers may lie elsewhere, unless it clips them to its bounds.
    const bool ownOutOfReach =
        outOfReach(painter_, toQt(s.bounds).adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang));
    // Sublayers clipped to bounds that are out of reach cannot show either, so the whole subtree
    // is skipped.
    if (ownOutOfReach && layer.masksToBounds()) {
        if (mask) painter_.restore();
        return;
    }
    painter_.save();
    if (hasBackground && !ownOutOfReach) {
        if (s.backgroundColor.patternImage()) {
            painter_.save();
            painter_.setClipPath(shape, Qt::IntersectClip);
            // The origin moves to the corner of the bounds, so the tiling starts there.
            painter_.translate(s.bounds.origin.x, s.bounds.origin.y);
            drawTiled(painter_, *s.backgroundColor.patternImage(),
                      {0, 0, s.bounds.width(), s.bounds.height()}, s.backgroundColor.alpha());
            painter_.restore();
        } else if (s.cornerRadius > 0) {
            painter_.setRenderHint(QPainter::Antialiasing);
            painter_.fillPath(shape, toQt(s.backgroundColor));
            painter_.setRenderHint(QPainter::Antialiasing, false);
        } else {
            painter_.fillRect(toQt(s.bounds), toQt(s.backgroundColor));
        }
    }
    if (layer.masksToBounds()) {
        painter_.setClipPath(shape, Qt::IntersectClip);
    }
    if (!ownOutOfReach) {
        if (!layer.contents().isEmpty()) {
            drawImage(painter_, layer.contents(), s.bounds);
        }
        PainterHandle handle{&painter_};
        GraphicsContext context(&handle);
        if (View* view = layer.view()) {
            view->drawRect(context, s.bounds);
        } else {
            layer.drawInContext(context);
        }
    }
    // The loop runs over a copy that shares ownership, so drawing code that changes the sublayers
    // can neither upset the iteration nor destroy a layer being painted.
    for (const auto& sub : std::vector<std::shared_ptr<Layer>>(layer.sublayers())) {
        paintPlaced(*sub);
    }
    painter_.restore();
    if (s.borderWidth > 0 && s.borderColor.alpha() > 0 && !ownOutOfReach) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing);
        // A stroke is centred on its path, so half the width inward puts its outer edge on the
        // bounds. With corner radius 10 and border width 4 the path's radius is 8.
        const Rect r = s.bounds.insetBy(s.borderWidth / 2, s.borderWidth / 2);
        QPainterPath border;
        const double radius =
            std::max(0.0, std::min({s.cornerRadius - s.borderWidth / 2, r.width() / 2, r.height() / 2}));
        border.addRoundedRect(toQt(r), radius, radius);
        QPen pen(toQt(s.borderColor));
        pen.setWidthF(s.borderWidth);
        painter_.strokePath(border, pen);
        painter_.restore();
    }
    if (mask) painter_.restore();
}

}  // namespace ui::detail
