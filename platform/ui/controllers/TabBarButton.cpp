/*
 * Draws one tab from the live values of its item and turns a lift within its bounds into a
 * callback. The item is held by reference and must outlive the button; its texts and images are
 * read again at each draw, so a changed item needs only a redraw.
 */
#include "platform/ui/controllers/TabBarButton.h"

#include <algorithm>

#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/views/Touch.h"

namespace ui {

TabBarButton::TabBarButton(TabBarItem& item, std::function<void()> onTap)
    : item_(item), onTap_(std::move(onTap)) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

void TabBarButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
}

void TabBarButton::setColors(const Color& selected, const Color& normal) {
    selectedColor_ = selected;
    normalColor_ = normal;
    setNeedsDisplay();
}

void TabBarButton::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    const Image& image = selected_ ? item_.selectedImage() : item_.image();
    // Without an image a 30 by 30 area still stands in for it, so the badge keeps a position.
    const Size imageSize = image.isEmpty() ? Size(30, 30) : image.size();
    const Rect imageRect((b.width() - imageSize.width) / 2.0, 4.0, imageSize.width, imageSize.height);
    if (!image.isEmpty()) context.drawImage(image, imageRect);
    const Font font = Font::system(10);
    const Color& color = selected_ ? selectedColor_ : normalColor_;
    context.drawText(item_.title(),
                     Rect(0, b.height() - font.lineHeight() - 2.0, b.width(), font.lineHeight()), font, color,
                     TextAlignment::Center, 1);
    if (!item_.badgeValue().empty()) {
        const Font badgeFont = Font::system(13);
        // The badge is a pill made of two 18-point circles and a rectangle joining their centres.
        // Text 20 wide gives w = 30 and a 12-wide rectangle; text 6 wide is raised to w = 18, a
        // plain circle.
        const double w = std::max(18.0, badgeFont.widthOfText(item_.badgeValue()) + 10.0);
        const Rect badge(imageRect.maxX() - 6.0, 2.0, w, 18.0);
        context.fillEllipse(Rect(badge.x(), badge.y(), 18.0, 18.0), Color::rgb255(255, 59, 48));
        context.fillEllipse(Rect(badge.maxX() - 18.0, badge.y(), 18.0, 18.0), Color::rgb255(255, 59, 48));
        context.fillRect(Rect(badge.x() + 9.0, badge.y(), w - 18.0, 18.0), Color::rgb255(255, 59, 48));
        context.drawText(
            item_.badgeValue(),
            Rect(badge.x(), badge.y() + (18.0 - badgeFont.lineHeight()) / 2.0, w, badgeFont.lineHeight()),
            badgeFont, Color::white(), TextAlignment::Center, 1);
    }
}

void TabBarButton::touchesEnded(const TouchList& touches, const Event&) {
    if (touches.empty() || !bounds().contains(touches.front()->locationInView(this))) return;
    // The callback may lead the bar to rebuild and drop this button, so a reference is held until
    // it returns.
    auto keep = sharedFromThis();
    if (onTap_) onTap_();
}

}  // namespace ui
