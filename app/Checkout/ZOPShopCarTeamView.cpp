#include "app/Checkout/ZOPShopCarTeamView.h"

#include <algorithm>

#include "app/Checkout/ZOPShopCarTeamViewDelegate.h"
#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPTeam.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kUnselectedImage = "order_unselect";
constexpr const char* kSelectedImage = "order_selected";
constexpr const char* kPlaceholderImage = "default_image1";
constexpr std::int64_t kStepperMax = 10000;

ui::Color priceOrange() {
    return theme::priceOrange();
}

// Units one resident may buy a day: 1 for an item limited across its group, else its `tag`; 0 = no limit.
std::int64_t dailyLimit(const ZOPTeam& team) {
    return team.taggroup != 0 ? 1 : team.tag;
}

// The tightest of the daily limit and the limit in all (`taguser`); 0 = no limit.
std::int64_t purchaseLimit(const ZOPTeam& team) {
    const std::int64_t daily = dailyLimit(team);
    if (daily < 1) return std::max<std::int64_t>(team.taguser, 0);
    return team.taguser < 1 ? daily : std::min(daily, team.taguser);
}

}  // namespace

ZOPShopCarTeamView::ZOPShopCarTeamView(const ui::Rect& frame) : ui::View(frame) {
    const double w = ui::Screen::bounds().width();
    setBackgroundColor(ui::Color::white());

    priceL_ = rq_labelWithFrame(ui::Rect(0, 10, 100, 15), theme::priceFont(15), priceOrange(), 2);
    setRight(*priceL_, w - 10);
    addSubview(priceL_);

    backView_ = std::make_shared<ui::View>(ui::Rect(-kEditShift, 0, left(*priceL_), RQCellHeight()));
    addSubview(backView_);

    selectBtn_ = std::make_shared<ui::Button>(ui::Rect(10, 0, 20, 20));
    setCenterY(*selectBtn_, 35);
    selectBtn_->setImage(ui::Image::named(kUnselectedImage));
    selectBtn_->setImage(ui::Image::named(kSelectedImage), ui::Selected);
    ui::setAccessibilityTraits(*selectBtn_, ui::AccessibilityTraitToggle);
    selectBtn_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { selectBtnTapped(); });
    backView_->addSubview(selectBtn_);

    teamImage_ = rq_imageViewWithFrame(ui::Rect(right(*selectBtn_) + 10, 10, 50, 50));
    teamImage_->setImage(ui::Image::named(kPlaceholderImage));
    teamImage_->layer().setCornerRadius(2);
    backView_->addSubview(teamImage_);

    titleL_ = rq_labelWithFrame(
        ui::Rect(right(*teamImage_) + 10, top(*teamImage_), width(*backView_) - right(*teamImage_) - 10, 35),
        theme::font(14), theme::darkText());
    titleL_->setNumberOfLines(2);
    // The line's first stop: the item, its price and its limit, read in the keyboard's turn (the stepper
    // after it reads the quantity).
    ui::setAccessibilityTraits(*titleL_, ui::AccessibilityTraitSummaryElement);
    backView_->addSubview(titleL_);

    auto quantityTitle = rq_labelWithFrame(ui::Rect(left(*teamImage_), bottom(*teamImage_), 60, 40),
                                           theme::font(13), theme::darkText());
    quantityTitle->setText(kQuantityTitle);
    backView_->addSubview(quantityTitle);

    limetL_ = rq_labelWithFrame(ui::Rect(right(*quantityTitle) + 5, top(*quantityTitle), 100, 40),
                                theme::font(12), theme::greyText());
    backView_->addSubview(limetL_);

    chooseNumView_ = std::make_shared<ZOPChooseNumView>(ui::Rect(0, 0, 120, 60), kStepperMax, 0);
    setRight(*chooseNumView_, w);
    setCenterY(*chooseNumView_, centerY(*quantityTitle));
    chooseNumView_->addTarget(this, ui::ValueChanged, [this](ui::Control&) { changeNum(); });
    // The stepper lives inside this view, so the block never outlives it.
    chooseNumView_->setWillChangeBlock([this](std::int64_t value) { return allowsChange(value); });
    addSubview(chooseNumView_);
}

bool ZOPShopCarTeamView::allowsChange(std::int64_t value) {
    if (value != 0) return true;
    // The alert outlives a reused view: it acts on the line shown when it was asked.
    std::weak_ptr<ZOPShopCarTeam> asked = shopCarTeam_;
    auto alert = std::make_shared<ui::AlertView>(kDeleteQuestion, "", texts::cancel,
                                                 std::vector<std::string>{texts::ok});
    alert->setButtonBlock(1, [asked] {
        if (auto line = asked.lock()) line->setQuantity(0);
    });
    alert->setDestructiveButtonIndex(1);
    alert->show();
    return false;
}

void ZOPShopCarTeamView::setShopCarTeam(const std::shared_ptr<ZOPShopCarTeam>& line, bool isSelected,
                                        bool isEdting) {
    const double w = ui::Screen::bounds().width();
    selectBtn_->setSelected(isSelected);
    shopCarTeam_ = line;
    if (!line || !line->team()) return;
    const ZOPTeam& team = *line->team();

    rq_setImageWithURL(*teamImage_, team.image0, ui::Image::named(kPlaceholderImage));

    priceL_->setText("¥" + team.team_price());
    // One line as wide as the text, whatever width a reused view had.
    setSize(*priceL_, priceL_->sizeThatFits({0, 0}));
    setRight(*priceL_, w - 10);

    setLeft(*backView_, -kEditShift);
    setWidth(*backView_, left(*priceL_));
    setWidth(*titleL_, width(*backView_) - right(*teamImage_) - 10);
    titleL_->setText(team.title);
    ui::setAccessibilityLabel(*selectBtn_, std::string(texts::choose) + " " + team.title);
    chooseNumView_->setItemName(team.title);
    titleL_->sizeToFit();

    // Every limit the item states bounds the stepper, and the gateway holds the same ones.
    chooseNumView_->setIsHot(dailyLimit(team));
    if (const std::int64_t limit = purchaseLimit(team); limit >= 1) {
        limetL_->setHidden(false);
        limetL_->setText(stringWithCount(kLimitFormat, limit));
        chooseNumView_->setMax(std::min(limit, team.last_number()));
    } else {
        limetL_->setHidden(true);
        chooseNumView_->setMax(team.last_number());
    }
    std::string facts = team.title + " " + priceL_->text();
    if (!limetL_->isHidden()) facts += " " + limetL_->text();
    ui::setAccessibilityLabel(*titleL_, facts);
    // Shown as stored, even above a bound lowered since the line was filled.
    chooseNumView_->setValue(line->quantity(), false, true);
    chooseNumView_->setType(ZOPChooseNumView::kNormal);

    setLeft(*backView_, isEdting ? 0 : -kEditShift);
}

void ZOPShopCarTeamView::changeNum() {
    auto line = shopCarTeam_.lock();
    if (!line) return;
    const std::int64_t value = chooseNumView_->value();
    line->setQuantity(value);
    if (value == 0 && delegate_ != nullptr) delegate_->changeValue(*line);
}

void ZOPShopCarTeamView::selectBtnTapped() {
    auto line = shopCarTeam_.lock();
    if (line && delegate_ != nullptr) delegate_->selectTeam(*line);
}
