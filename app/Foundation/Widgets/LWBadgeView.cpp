/*
 * Lays a label over a badge picture, making it only when label() is first called, so a badge
 * without text has none.
 */
#include "app/Foundation/Widgets/LWBadgeView.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Font.h"

LWBadgeView::LWBadgeView() : LWBadgeView(ui::Rect()) {}

LWBadgeView::LWBadgeView(const ui::Rect& frame) : ui::ImageView(frame) {}

ui::Label& LWBadgeView::label() {
    if (!label_) {
        label_ = std::make_shared<ui::Label>(bounds());
        label_->setBackgroundColor(ui::Color::clear());
        label_->setTextColor(ui::Color::white());
        label_->setFont(theme::boldFont(10));
        label_->setTextAlignment(ui::TextAlignment::Center);
        addSubview(label_);
    }
    return *label_;
}

void LWBadgeView::layoutSubviews() {
    ui::ImageView::layoutSubviews();
    // Tests the member instead of calling label(), which would create the label at layout.
    if (label_) label_->setFrame(bounds());
}
