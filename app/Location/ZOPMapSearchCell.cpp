/*
 * Builds two stacked labels once and refills them, together with the stored place, on each setPoi.
 */
#include "app/Location/ZOPMapSearchCell.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

ZOPMapSearchCell::ZOPMapSearchCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(Style::Default, reuseIdentifier) {
    // On a screen 375 wide the labels are 335 wide and run from 10 to 345.
    const double width = ui::Screen::bounds().width() - 40;
    nameLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 10, width, 20));
    nameLabel_->setFont(theme::font(14));
    nameLabel_->setTextColor(theme::darkText());
    contentView().addSubview(nameLabel_);
    addressLabel_ = std::make_shared<ui::Label>(ui::Rect(10, 30, width, 20));
    addressLabel_->setFont(theme::font(12));
    addressLabel_->setTextColor(theme::lightGreyText());
    contentView().addSubview(addressLabel_);
}

void ZOPMapSearchCell::setPoi(const services::Place& poi) {
    // A full copy, so the cell does not depend on the result list staying alive.
    poi_ = poi;
    nameLabel_->setText(poi.name);
    addressLabel_->setText(poi.address);
}
