/*
 * Draws one of two images, plain or highlighted, into the rectangle that imageRect works out from
 * the bounds, the image's size and the content mode. The setters store their value and ask for a
 * redraw but leave the frame alone; only construction from an image sizes the view to it.
 */
#include "platform/ui/views/ImageView.h"

#include <algorithm>

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Rect& frame) : ImageView() {
    setFrame(frame);
}

ImageView::ImageView(const Image& image) : ImageView() {
    // Stored directly because setImage is virtual, and a call from a constructor would not reach a
    // subclass's override.
    image_ = image;
    setFrame({{0, 0}, image.size()});
}

void ImageView::setImage(const Image& image) {
    image_ = image;
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(const Image& image) {
    highlightedImage_ = image;
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

Size ImageView::sizeThatFits(Size) const {
    // The plain image decides the size, even while the highlighted one is shown.
    return image_.size();
}

Rect ImageView::imageRect(const Rect& b, Size s, ContentMode mode) {
    // An image without area has no proportions to keep; returning here also avoids dividing by
    // zero below.
    if (s.width <= 0 || s.height <= 0) {
        return b;
    }
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw:
            return b;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            const double sx = b.width() / s.width, sy = b.height() / s.height;
            // A 100 by 50 image in 100 by 100 bounds has ratios 1 and 2. Fit takes 1 and leaves 25
            // above and below; fill takes 2 and spills 50 over each side.
            const double k = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            const Size fitted{s.width * k, s.height * k};
            return {b.midX() - fitted.width / 2, b.midY() - fitted.height / 2, fitted.width, fitted.height};
        }
        default:
            break;
    }
    // The other modes keep the image's own size. Both axes start centred and each is moved only by
    // the modes that name its edge, so Top stays centred across.
    double x = b.midX() - s.width / 2;
    double y = b.midY() - s.height / 2;
    if (mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft)
        x = b.minX();
    if (mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight)
        x = b.maxX() - s.width;
    if (mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight)
        y = b.minY();
    if (mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight)
        y = b.maxY() - s.height;
    return {x, y, s.width, s.height};
}

void ImageView::drawRect(GraphicsContext& context, const Rect&) {
    // Without a highlighted image, the plain one stays visible while highlighted.
    const Image& shown = highlighted_ && !highlightedImage_.isEmpty() ? highlightedImage_ : image_;
    if (shown.isEmpty()) {
        return;
    }
    // A resizable image stretches to the bounds whatever the content mode says.
    const Rect target =
        imageRect(bounds(), shown.size(), shown.isResizable() ? ContentMode::ScaleToFill : contentMode());
    // Aspect fill spills over the bounds unless the view clips, as on the platform.
    context.drawImage(shown, target);
}

}  // namespace ui
