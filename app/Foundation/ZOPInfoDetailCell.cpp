#include "app/Foundation/ZOPInfoDetailCell.h"

#include "app/Foundation/ZOPCellArrow.h"
#include "app/Foundation/ZOPHouseStyle.h"
#include "platform/ui/text/Label.h"

ZOPInfoDetailCell::ZOPInfoDetailCell(Style, std::string reuseIdentifier)
    : ui::TableViewCell(Style::Subtitle, std::move(reuseIdentifier)) {
    textLabel().setTextColor(ZOPHouseStyle::bodyTextColor());
    textLabel().setFont(ui::Font::system(13));
    detailTextLabel()->setTextColor(ZOPHouseStyle::secondaryTextColor());
    detailTextLabel()->setFont(ui::Font::system(11));
    accessory_ = ZOPMakeCellArrow(RQCellHeight() / 2.0);
    contentView().addSubview(accessory_);
}

void ZOPInfoDetailCell::setTitle(const std::string& title, const std::string& detail,
                                 std::int64_t accessoryType) {
    textLabel().setText(title);
    detailTextLabel()->setText(detail);
    if (accessoryType == 1) {
        accessory_->setHidden(false);
    } else {
        setAccessoryType(static_cast<AccessoryType>(accessoryType));
        accessory_->setHidden(true);
    }
    setNeedsLayout();
}
