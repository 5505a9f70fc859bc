#include "platform/ui/feedback/SheetButton.h"

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

SheetButton::SheetButton(std::string title, Font font, Color color, std::function<void()> onTap)
    : title_(std::move(title)), font_(std::move(font)), color_(std::move(color)), onTap_(std::move(onTap)) {
    setBackgroundColor(Color::clear());
    setOpaque(false);
}

void SheetButton::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    if (press_.isOn()) context.fillRect(b, Color(0, 0, 0, 0.08));
    context.fillRect(Rect(0, 0, b.width(), 0.5), Color::rgb255(200, 199, 204));
    const double h = font_.lineHeight();
    context.drawText(title_, Rect(0, (b.height() - h) / 2.0, b.width(), h), font_, color_,
                     TextAlignment::Center, 1);
}

void SheetButton::touchesBegan(const TouchList&, const Event&) {
    press_.began();
}

void SheetButton::touchesMoved(const TouchList& touches, const Event&) {
    press_.moved(press_.isInside(touches));
}

void SheetButton::touchesEnded(const TouchList& touches, const Event&) {
    if (!press_.ended(press_.isInside(touches))) return;
    auto keep = sharedFromThis();
    if (onTap_) onTap_();
}

void SheetButton::touchesCancelled(const TouchList&, const Event&) {
    press_.cancelled();
}

}  // namespace ui
