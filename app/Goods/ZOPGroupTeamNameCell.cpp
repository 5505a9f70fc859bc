/*
 * Adapts an inherited product row to a group-buy setting: it takes the item out of the setting,
 * lets the inherited show() fill the row, then corrects the layout and hides what this page does
 * not use. The row's height is worked out separately, before a cell is filled, so
 * RQCellHeightWithModel() and setData() must measure the title in the same way.
 */
#include "app/Goods/ZOPGroupTeamNameCell.h"

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Goods/ZOPItemTitle.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Fault.h"

namespace {

// Gives null for a model of another type, a null setting, or a setting without an item; the
// pointer form of any_cast returns null on a mismatch instead of throwing.
std::shared_ptr<ZOPTeam> itemOfSetting(const std::any& model) {
    const auto* setting = std::any_cast<std::shared_ptr<ZOPGroupSetting>>(&model);
    return setting != nullptr && *setting ? (*setting)->teamInfo : nullptr;
}

}  // namespace

ZOPGroupTeamNameCell::ZOPGroupTeamNameCell(Style style, const std::string& reuseIdentifier)
    : ZOPVuzProductNameCell(style, reuseIdentifier) {
    // The row is as high as two title lines: a longer title must not push the tags out of it.
    paroductNameLabel().setNumberOfLines(kTitleLines);
    groupCoutL_ = rowTag(ui::Rect(right(toHome()) + 10, 0, 100, kStripHeight));
    imageLabelView().addSubview(groupCoutL_);
}

double ZOPGroupTeamNameCell::RQCellHeightWithModel(const std::any& model) {
    return ZOPItemTitleHeight(itemOf(itemOfSetting(model)).title, kTitleLines) + kBandHeight + 10 +
           kStripHeight;
}

void ZOPGroupTeamNameCell::setData(const std::any& data) {
    const auto* setting = std::any_cast<std::shared_ptr<ZOPGroupSetting>>(&data);
    // Only a wrong type stops here, leaving the row as it was. A null setting pointer has the
    // right type and goes on, shown as a row without an item or limit.
    if (setting == nullptr) {
        core::Fault::report(std::string(kClassName) + " was handed a " + rq_className(data.type()) +
                            " instead of a group-buy setting");
        return;
    }
    // Calls the base cell past the direct parent, because the data is a setting; the item inside
    // it goes to show() below.
    ZOPBaseTableViewCell::setData(data);
    const auto team = itemOfSetting(data);
    show(team);
    setHeight(paroductNameLabel(), ZOPItemTitleHeight(itemOf(team).title, kTitleLines));
    // The strip hangs from the title's bottom edge, so it is placed after the title has its
    // height.
    setTop(imageLabelView(), bottom(paroductNameLabel()));

    lineView().setHidden(true);
    restNumberLabel().setHidden(true);
    noReason().setHidden(true);
    setCenterY(productOldMoneyLabel(), centerY(productNowMoneyLabel()));

    const std::int64_t most = *setting ? (*setting)->user_open_max : 0;
    // Set both ways on each call, so a cell used again for a setting without a limit (0) does not
    // keep the earlier tag.
    groupCoutL_->setHidden(most == 0);
    if (most != 0) {
        setLeft(*groupCoutL_, right(toHome()) + 5);
        groupCoutL_->textLabel().setText(kGroupLimitPrefix + std::to_string(most) + kGroupLimitSuffix);
        groupCoutL_->sizeToFit();
    }
}
