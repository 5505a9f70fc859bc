/*
 * Lays out an icon and two labels once, in the constructor, and refills only the labels when the
 * table hands the cell another place. The frames are fixed numbers that suit the 60-point rows of
 * the picker.
 */
#include "app/Location/ZOPMapItemCell.h"

#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/views/Screen.h"

namespace {

// Gives both runs of a marked title the 14-point font that the constructor sets on the label, so
// that they differ in colour only.
ui::TextAttributes titleAttributes(const ui::Color& color) {
    ui::TextAttributes attributes;
    attributes.font = theme::font(14);
    attributes.color = color;
    return attributes;
}

}  // namespace

ZOPMapItemCell::ZOPMapItemCell(const std::string& reuseIdentifier)
    : ZOPBaseTableViewCell(Style::Default, reuseIdentifier) {
    // Taken from the screen, not from the cell. On a screen 375 wide the labels start at 20 + 16 +
    // 13 = 49, are 255 wide and end at 304.
    const double width = ui::Screen::bounds().width() - 120;
    iconView_ = std::make_shared<ui::ImageView>(ui::Image::named("icon_home_address"));
    // Centred in a 60-point row: 22 + 16 / 2 = 30.
    iconView_->setFrame(ui::Rect(20, 22, 16, 16));
    iconView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView().addSubview(iconView_);
    const double x = iconView_->frame().maxX() + 13;
    titleLabel_ = std::make_shared<ui::Label>(ui::Rect(x, 10, width, 20));
    titleLabel_->setFont(theme::font(14));
    titleLabel_->setTextColor(theme::darkText());
    contentView().addSubview(titleLabel_);
    addressLabel_ = std::make_shared<ui::Label>(ui::Rect(x, 32, width, 18));
    addressLabel_->setFont(theme::font(12));
    addressLabel_->setTextColor(theme::lightGreyText());
    contentView().addSubview(addressLabel_);
}

void ZOPMapItemCell::setPoi(const services::Place& poi, bool nowLocaiton) {
    // Both branches write the title, because a reused cell still holds that of its former row.
    if (nowLocaiton) {
        ui::AttributedString title(kNowMark, titleAttributes(theme::yellow()));
        title.append(ui::AttributedString(poi.name, titleAttributes(theme::darkText())));
        titleLabel_->setAttributedText(title);
    } else {
        titleLabel_->setText(poi.name);
    }
    addressLabel_->setText(poi.address);
}
