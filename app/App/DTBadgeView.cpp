#include "app/App/DTBadgeView.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/text/Font.h"

DTBadgeView::DTBadgeView() {
    setClipsToBounds(true);
    setBackgroundColor(ui::Color::clear());
    titleLabel_ = std::make_shared<ui::Label>(bounds());
    titleLabel_->setTextColor(ui::Color::white());
    titleLabel_->setFont(theme::font(kFontSize));
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    titleLabel_->setBackgroundColor(ui::Color::clear());
    titleLabel_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
    addSubview(titleLabel_);
}

void DTBadgeView::setBadgeValue(const std::optional<std::string>& value) {
    badgeValue_ = value;
    const ui::Size fitted = sizeThatFits(bounds().size);
    setFrame(ui::Rect(frame().origin, fitted));
    titleLabel_->setFrame(bounds());
    titleLabel_->setText(value.value_or(""));
}

ui::Size DTBadgeView::sizeThatFits(ui::Size) const {
    if (!badgeValue_) {
        return {0, 0};
    }
    const ui::Size picture = image().size();
    double textWidth = titleLabel_->font().sizeOfText(*badgeValue_).width;
    if (!badgeValue_->empty()) {
        textWidth += titleLabel_->font().pointSize();
    }
    const float width = std::ceil(static_cast<float>(std::max(picture.width, textWidth)));
    return {width, picture.height};
}
