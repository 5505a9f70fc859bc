#include "app/Location/ZOPMapSearchCell.h"

#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/ui/views/Screen.h"

ZOPMapSearchCell::ZOPMapSearchCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
    const double width = ui::Screen::bounds().width() - 40;
    nameLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 10, width, 20));
    nameLabel_->setFont(ui::Font::system(14));
    nameLabel_->setTextColor(ZOPHouseStyle::bodyTextColor());
    contentView().addSubview(nameLabel_);
    addressLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 30, width, 20));
    addressLabel_->setFont(ui::Font::system(12));
    addressLabel_->setTextColor(ui::Color::rgb255(170, 170, 170));
    contentView().addSubview(addressLabel_);
}

void ZOPMapSearchCell::setPoi(const services::Place& poi) {
    poi_ = poi;
    nameLabel_->setText(poi.name);
    addressLabel_->setText(poi.address);
}
