#include "app/Location/ZOPMapItemCell.h"

#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

namespace {

ui::TextAttributes titleAttributes(const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = ui::Font::system(14);
    attributes.color = color;
    return attributes;
}

}  // namespace

ZOPMapItemCell::ZOPMapItemCell(const std::string& reuseIdentifier)
    : ZOPBaseTableViewCell(Style::Default, reuseIdentifier) {
    const double width = ui::Screen::bounds().width() - 120;
    iconView_ = std::make_shared<ui::ImageView>(ui::Image::named("icon_home_address"));
    iconView_->setFrame(ui::Rect(20, 22, 16, 16));
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView().addSubview(iconView_);
    const double x = iconView_->frame().maxX() + 13;
    titleLabel_ = std::make_shared<ui::Label>(ui::Rect(x, 10, width, 20));
    titleLabel_->setFont(ui::Font::system(14));
    titleLabel_->setTextColor(ZOPHouseStyle::bodyTextColor());
    contentView().addSubview(titleLabel_);
    addressLabel_ = std::make_shared<ui::Label>(ui::Rect(x, 32, width, 18));
    addressLabel_->setFont(ui::Font::system(12));
    addressLabel_->setTextColor(ui::Color::rgb255(170, 170, 170));
    contentView().addSubview(addressLabel_);
}

void ZOPMapItemCell::setPoi(const services::Place& poi, bool nowLocaiton) {
    if (nowLocaiton) {
        ui::AttributedString title(kNowMark, titleAttributes(ui::Color::rgb255(255, 205, 0)));
        title.append(ui::AttributedString(poi.name, titleAttributes(ZOPHouseStyle::bodyTextColor())));
        titleLabel_->setAttributedText(title);
    } else {
        titleLabel_->setText(poi.name);
    }
    addressLabel_->setText(poi.address);
}
