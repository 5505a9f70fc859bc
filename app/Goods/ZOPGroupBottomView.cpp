/*
 * Lays out the group-buy bar and works out whether a group can be opened. The constructor places
 * the button first, because the saving label takes the width left between the group's size and the
 * button. openState() is a pure calculation from the two time windows, the stock and the time
 * passed in; showOpenState() turns its result into the button's enabled and selected flags. Those
 * flags choose among the titles and backgrounds the constructor sets for each state.
 */
#include "app/Goods/ZOPGroupBottomView.h"

#include <algorithm>
#include <cmath>

#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPGroupBuyTexts.h"
#include "app/Goods/ZOPTeamBottomView.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kGreen = theme::saleGreen();
const ui::Color kDisabledGrey = theme::disabledButtonGrey();
// Disabled and selected together form a state of their own, which gives "not begun" a title and
// colour distinct from plain disabled.
constexpr unsigned kDisabledSelected = ui::Disabled | ui::Selected;
constexpr double kDividerHeight = 20;

}  // namespace

ZOPGroupBottomView::ZOPGroupBottomView(const ZOPGroupSetting& setting, const std::shared_ptr<ZOPTeam>& team)
    : ui::View(ui::Rect(0, 0, ui::Screen::bounds().width(), kHeight)) {
    const double w = ui::Screen::bounds().width();
    setBackgroundColor(ui::Color::white());

    // Two fifths of the screen, rounded up to a whole point: 414 wide gives 165.6, so 166.
    const double buttonWidth = std::ceil(static_cast<float>(w * 2 / 5));
    buyLimtButton_ = std::make_shared<ui::Button>(ui::Rect(w - buttonWidth, 0, buttonWidth, kHeight));
    buyLimtButton_->setTitle(std::string(kGroupOpenTitle), ui::Normal);
    buyLimtButton_->setTitle(std::string(texts::soldOut), ui::Disabled);
    buyLimtButton_->setTitle(std::string(kGroupComingTitle), kDisabledSelected);
    for (unsigned state : {unsigned(ui::Normal), unsigned(ui::Disabled), kDisabledSelected})
        buyLimtButton_->setTitleColor(ui::Color::white(), state);
    buyLimtButton_->titleLabel().setFont(theme::font(15));
    buyLimtButton_->setBackgroundImage(createImageWithColor(theme::red()), ui::Normal);
    buyLimtButton_->setBackgroundImage(createImageWithColor(kDisabledGrey), ui::Disabled);
    buyLimtButton_->setBackgroundImage(createImageWithColor(kGreen), kDisabledSelected);
    // Nothing can be opened before the item is known.
    buyLimtButton_->setEnabled(false);
    addSubview(buyLimtButton_);

    // Added after the button so that it is drawn over the button's background, not hidden by it.
    addSubview(lineWithWidth(w, theme::yellow()));

    const std::string size = setting.person_quantity + kGroupSizeSuffix;
    const ui::Font font = theme::font(14);
    groupLabel_ = rq_labelWithFrame(ui::Rect(10, 0, font.sizeOfText(size).width + 10, kHeight), font,
                                    theme::priceOrange());
    groupLabel_->setText(size);
    addSubview(groupLabel_);
    auto divider = lineWithHeight(kDividerHeight, theme::hairline());
    // Centres the divider: (49 - 20) / 2 puts its top at 14.5. Its position is in the label's own
    // coordinates, hence the label's width, not its right edge, below.
    setTop(*divider, (kHeight - kDividerHeight) / 2);
    setRight(*divider, width(*groupLabel_));
    groupLabel_->addSubview(divider);

    // The 15 is the size label's left margin of 10 plus the gap of 5, so this label ends exactly
    // where the button begins.
    moneyLabel_ = rq_labelWithFrame(
        ui::Rect(right(*groupLabel_) + 5, 0, w - width(*groupLabel_) - buttonWidth - 15, kHeight), font,
        theme::greyText());
    // The item may be null, and savingText needs a real one; without an item or a saving the label
    // stays empty.
    if (const auto saving = team ? ZOPTeamBottomView::savingText(*team) : std::nullopt) {
        moneyLabel_->setAttributedText(*saving);
    }
    addSubview(moneyLabel_);
    // The group's size and the saving are read before the open button: the keyboard stops at them.
    for (const auto& fact : {groupLabel_, moneyLabel_})
        ui::setAccessibilityTraits(*fact, ui::AccessibilityTraitSummaryElement);
}

ZOPGroupBottomView::OpenState ZOPGroupBottomView::openState(const ZOPGroupSetting& setting,
                                                            const ZOPTeam& team, std::int64_t now) {
    // With an item running 100 to 500 and a setting running 200 to 400, the window is 100 to 400:
    // 99 is not begun, 400 is still inside and 401 is over.
    const std::int64_t begin = std::min(team.begin_time, setting.begin_time);
    const std::int64_t end = std::min(team.expire_time, setting.expire_time);
    if (now < begin) return OpenState::NotBegun;
    if (now > end) return OpenState::Over;
    // Stock is looked at only inside the window. Sales equal to or above the maximum count as sold
    // out, so 10 of 10 is sold out and 9 of 10 is open.
    return team.max_number > team.now_number ? OpenState::Open : OpenState::SoldOut;
}

void ZOPGroupBottomView::showOpenState(OpenState state) {
    switch (state) {
        case OpenState::NotBegun:
            buyLimtButton_->setEnabled(false);
            // Selected on top of disabled brings up the "coming" title on green.
            buyLimtButton_->setSelected(true);
            break;
        case OpenState::Over:
            buyLimtButton_->setTitle(std::string(texts::tooLate), ui::Disabled);
            buyLimtButton_->setEnabled(false);
            // Clearing selected returns the button to plain disabled; left set, it would still
            // show the green "coming" look.
            buyLimtButton_->setSelected(false);
            break;
        case OpenState::Open:
            buyLimtButton_->setEnabled(true);
            buyLimtButton_->setSelected(false);
            break;
        case OpenState::SoldOut:
            buyLimtButton_->setEnabled(false);
            break;
    }
}
