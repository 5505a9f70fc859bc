#include "app/Account/ZOPUserInfoIconCell.h"

#include "app/Account/ZOPMyTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

ZOPUserInfoIconCell::ZOPUserInfoIconCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
    const double width = ui::Screen::bounds().width();
    iconView_ = std::make_shared<ui::ImageView>(ui::Rect(10, 13.5, 18, 18));
    contentView().addSubview(iconView_);
    titleL_ = std::make_shared<ui::Label>(ui::Rect(iconView_->frame().maxX() + 10, 12.5, width / 2, 20));
    titleL_->setFont(theme::font(14));
    titleL_->setTextColor(theme::darkText());
    contentView().addSubview(titleL_);
    tipLabel_ = std::make_shared<ui::Label>(ui::Rect(width - 128, 12.5, 100, 20));
    tipLabel_->setFont(theme::priceFont(14));
    tipLabel_->setTextColor(theme::priceOrange());
    tipLabel_->setTextAlignment(ui::TextAlignment::Right);
    contentView().addSubview(tipLabel_);
    arrow_ = std::make_shared<ui::ImageView>(ui::Image::named(ZOPMyTexts::kArrow));
    const ui::Size arrow = arrow_->frame().size;
    arrow_->setFrame(
        ui::Rect(width - 7 - arrow.width, (RQCellHeight() - arrow.height) / 2, arrow.width, arrow.height));
    contentView().addSubview(arrow_);
}

void ZOPUserInfoIconCell::setTitle(const std::string& title, const std::string& tip, const std::string& icon,
                                   std::int64_t) {
    titleL_->setText(title);
    tipLabel_->setText(tip);
    iconView_->setImage(ui::Image::named(icon));
}
