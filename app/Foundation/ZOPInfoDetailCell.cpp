/*
 * Builds a two-line menu row whose fonts, colours and arrow are fixed at construction; setTitle
 * then fills in the texts and chooses the accessory.
 */
#include "app/Foundation/ZOPInfoDetailCell.h"

#include "app/Foundation/ZOPCellArrow.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Label.h"

// The caller's style is ignored: the body dereferences detailTextLabel(), which needs a style that
// has a detail label.
ZOPInfoDetailCell::ZOPInfoDetailCell(Style, std::string reuseIdentifier)
    : ui::TableViewCell(Style::Subtitle, std::move(reuseIdentifier)) {
    textLabel().setTextColor(theme::darkText());
    textLabel().setFont(theme::font(13));
    detailTextLabel()->setTextColor(theme::greyText());
    detailTextLabel()->setFont(theme::font(11));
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
        // Any number but 1 is passed on as the platform's own value, so 0 shows no accessory at
        // all.
        setAccessoryType(static_cast<AccessoryType>(accessoryType));
        accessory_->setHidden(true);
    }
    setNeedsLayout();
}
