/*
 * Shows one bar item as a view that measures itself, draws itself and turns touches into the
 * item's action. The constructor copies the item's title and sizes the frame with sizeThatFits;
 * setBackStyle measures again because the chevron adds width. The touch methods feed press_, which
 * drawRect reads to pick a dimmed colour and touchesEnded asks whether the lift counts as a tap.
 */
#include "platform/ui/controls/BarButtonView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/GraphicsContext.h"

namespace ui {

namespace {
constexpr const char* kChevron = "‹";
constexpr double kChevronWidth = 14.0;
}  // namespace

BarButtonView::BarButtonView(std::shared_ptr<BarButtonItem> item, Color tint, Font font)
    : item_(std::move(item)), tint_(std::move(tint)), font_(std::move(font)) {
    // Read once, so a later change of the item's title does not reach this view.
    title_ = item_ ? item_->displayTitle() : std::string();
    setBackgroundColor(Color::clear());
    setOpaque(false);
    const Size size = sizeThatFits({});
    setFrame(Rect(0, 0, size.width, size.height));
}

void BarButtonView::setBackStyle(bool back) {
    back_ = back;
    const Size size = sizeThatFits({});
    Rect f = frame();
    setFrame(Rect(f.x(), f.y(), size.width, size.height));
    setNeedsDisplay();
}

Size BarButtonView::sizeThatFits(Size) const {
    double width = 0.0;
    // A positive item width wins over image and text; zero or less falls through to them. For a
    // back button, text 20.3 wide gives 21 + 14 = 35, while text 10 wide gives the minimum of 30
    // rather than 24.
    if (item_ && item_->width() > 0.0) {
        width = item_->width();
    } else if (item_ && !item_->image().isEmpty()) {
        width = std::max(item_->image().size().width, 30.0);
    } else {
        width = std::ceil(font_.widthOfText(title_));
    }
    if (back_) width += kChevronWidth;
    return {std::max(width, back_ ? 30.0 : 0.0), kHeight};
}

void BarButtonView::drawRect(GraphicsContext& context, const Rect&) {
    const bool enabled = !item_ || item_->isEnabled();
    Color color = item_ && !item_->tintColor().isClear() ? item_->tintColor() : tint_;
    // Disabled is tested first, so it wins over a press still under way.
    if (!enabled)
        color = color.withAlpha(0.35);
    else if (press_.isOn())
        color = color.withAlpha(0.2);
    const Rect b = bounds();
    double x = 0.0;
    if (back_) {
        const Font chevron = Font::system(30);
        context.drawText(
            kChevron,
            Rect(0, (b.height() - chevron.lineHeight()) / 2.0 - 2.0, kChevronWidth, chevron.lineHeight()),
            chevron, color);
        x = kChevronWidth;
    }
    if (item_ && !item_->image().isEmpty()) {
        const Size s = item_->image().size();
        // Centred in what the chevron leaves: in a back button 44 wide, an image 20 wide starts at
        // 14 + (44 - 14 - 20) / 2 = 19.
        context.drawImage(item_->image(), Rect(x + (b.width() - x - s.width) / 2.0,
                                               (b.height() - s.height) / 2.0, s.width, s.height));
        return;
    }
    const Font font =
        item_ && item_->style() == BarButtonItem::Style::Done ? Font::boldSystem(font_.pointSize()) : font_;
    context.drawText(title_,
                     Rect(x, (b.height() - font.lineHeight()) / 2.0, b.width() - x, font.lineHeight()), font,
                     color);
}

void BarButtonView::touchesBegan(const TouchList&, const Event&) {
    if (item_ && !item_->isEnabled()) return;
    press_.began();
}

void BarButtonView::touchesMoved(const TouchList& touches, const Event&) {
    // An item disabled during the press is treated as if the finger had left the view.
    press_.moved(press_.isInside(touches, kTouchSlop) && (!item_ || item_->isEnabled()));
}

void BarButtonView::touchesEnded(const TouchList& touches, const Event&) {
    if (!press_.ended(press_.isInside(touches, kTouchSlop))) return;
    // The handler may drop the last other reference to this view, so this one keeps it alive until
    // the call returns.
    auto keep = sharedFromThis();
    if (onTap_) {
        onTap_();
    } else if (item_) {
        item_->performAction();
    }
}

void BarButtonView::touchesCancelled(const TouchList&, const Event&) {
    press_.cancelled();
}

}  // namespace ui
