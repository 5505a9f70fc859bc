/*
 * Builds a grey band holding one line of text over a hairline, and rewrites that text for each
 * group setting the cell is given. The constructor creates the views once; show() then only keeps
 * the setting and swaps the label's text. invitedCount() and inviteText() use no cell state, so
 * they can be called without a cell.
 */
#include "app/Goods/ZOPGroupPresonCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Model/ZOPGroupSetting.h"
#include "platform/ui/views/Screen.h"

ZOPGroupPresonCell::ZOPGroupPresonCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(theme::bandGrey());
    const double w = ui::Screen::bounds().width();
    label_ = rq_labelWithFrame(ui::Rect(10, 0, w - 20, kHeight), theme::font(12), theme::greyText());
    label_->setText(inviteText(1));
    contentView().addSubview(label_);

    auto line = lineWithWidth(w, theme::hairline());
    setBottom(*line, bottom(*label_));
    contentView().addSubview(line);
}

std::int64_t ZOPGroupPresonCell::invitedCount(const ZOPGroupSetting& setting) {
    const std::int64_t persons = integerValue(setting.person_quantity);
    // A quantity of 3 gives 2 to invite; 1, 0 or a negative one gives 0.
    return persons > 1 ? persons - 1 : 0;
}

std::string ZOPGroupPresonCell::inviteText(std::int64_t invited) {
    return kGroupInvitePrefix + std::to_string(invited) + kGroupInviteSuffix;
}

void ZOPGroupPresonCell::show(const std::shared_ptr<ZOPGroupSetting>& setting) {
    group_ = setting;
    // A null setting reads as 0 invited, not as the 1 the constructor starts with.
    label_->setText(inviteText(setting ? invitedCount(*setting) : 0));
}
