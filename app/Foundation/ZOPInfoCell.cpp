/*
 * Lays out a menu row once in the constructor and leaves the per-row changes to setTitle, which
 * switches between the house arrow and a system accessory. The arrow and lines are placed from the
 * fixed row height and the screen's width.
 */
#include "app/Foundation/ZOPInfoCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPCellArrow.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Screen.h"

ZOPInfoCell::ZOPInfoCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    textLabel().setTextColor(theme::darkText());
    textLabel().setFont(theme::font(13));
    // Half of the 44-point row puts the arrow's centre at 22.
    accessory_ = ZOPMakeCellArrow(RQCellHeight() / 2.0);
    contentView().addSubview(accessory_);
    const double screenWidth = ui::Screen::bounds().width();
    contentView().addSubview(lineWithWidth(screenWidth, theme::hairline()));
    auto bottomLine = lineWithWidth(screenWidth, theme::hairline());
    setBottom(*bottomLine, RQCellHeight());
    contentView().addSubview(bottomLine);
}

void ZOPInfoCell::setTitle(const std::string& title, const std::optional<std::string>& icon,
                           std::int64_t accessoryType) {
    textLabel().setText(title);
    if (icon) imageView().setImage(ui::Image::named(*icon));
    if (accessoryType == 1) {
        // Both branches set the background and the arrow's visibility, so a reused cell does not
        // keep either from its former row.
        setBackgroundColor(ui::Color::white());
        accessory_->setHidden(false);
    } else {
        // The number is cast without a range check; 3, for example, selects the checkmark.
        setAccessoryType(static_cast<AccessoryType>(accessoryType));
        accessory_->setHidden(true);
        setBackgroundColor(theme::paleYellow());
    }
    setNeedsLayout();
}
