/*
 * Builds the views of one shop row once and refills them for each shop the row is given.
 * setPartner copies the shop into the views, then fits the head's height to the coupon and moves
 * the item strip under it. heightForPartner works out the same total from the shop alone, so a
 * change to the layout must be made in both. Taps use the partner or team stored at the last fill
 * and pass it to the delegate, if one is set.
 */
#include "app/Shared/ZOPPartnerListCell.h"

#include <algorithm>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPartner.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

namespace {

// The coupon line is the difference: it starts at 75 and is 35 high, which ends the head at 110.
constexpr double kHeadWithCoupon = 110.0;
constexpr double kHeadWithoutCoupon = 75.0;

ui::Color atShopBlue() {
    return theme::tagBlue();
}

double screenWidth() {
    return ui::Screen::bounds().width();
}

// The tiles' strip: the tiles, their captions and the grey gap under them.
double stripHeight() {
    // The 80 is 10 above the tile, 50 of captions, 10 below and the 10-point grey gap. On a
    // 400-point screen a tile is 120 wide, so the strip is 200 high.
    return ZOPPartnerListView::tileWidth() + 80;
}

}  // namespace

// Threshold 50 with amount "5" gives "可领满50元减5元红包"; threshold 0 with an empty amount gives
// "可领0元无门槛红包".
std::string ZOPPartnerListCell::couponText(std::int64_t threshold, const std::string& amount) {
    const std::string shown = amount.empty() ? "0" : amount;
    if (threshold != 0) return "可领满" + std::to_string(threshold) + "元减" + shown + "元红包";
    return "可领" + shown + "元无门槛红包";
}

// On a 400-point screen a shop with a coupon and items takes 110 + 200 = 310; without either it
// takes 75.
double ZOPPartnerListCell::heightForPartner(const ZOPPartner& partner) {
    return (partner.hongbao ? kHeadWithCoupon : kHeadWithoutCoupon) +
           (partner.teams.empty() ? 0 : stripHeight());
}

double ZOPPartnerListCell::RQCellHeightWithModel(const std::any& model) {
    // The pointer form of any_cast gives null for a model of another type instead of throwing;
    // that case and a null shop both get the height of a bare head.
    const auto* partner = std::any_cast<std::shared_ptr<ZOPPartner>>(&model);
    return partner && *partner ? heightForPartner(**partner) : kHeadWithoutCoupon;
}

ZOPPartnerListCell::ZOPPartnerListCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    const double w = screenWidth();
    const auto dark = theme::darkText();
    const auto grey = theme::greyText();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());

    partnerHead_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kHeadWithCoupon));
    partnerHead_->addSubview(lineWithWidth(w, theme::hairline()));
    // The handler holds a plain `this`, since the cell owns the head and through it the
    // recognizer; a shared pointer here would make a cycle.
    partnerHead_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer& recognizer) { partnerViewTap(recognizer); }));
    contentView().addSubview(partnerHead_);

    partnerPic_ = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 55, 55));
    partnerHead_->addSubview(partnerPic_);
    partnerTitle_ = rq_labelWithFrame(ui::Rect(75, 10, w - 155, 16), theme::font(14), dark);
    partnerHead_->addSubview(partnerTitle_);
    // Only the left edge changes later, when setPartner moves the label behind the fitted title;
    // its top stays as set here.
    coinLabel_ =
        std::make_shared<ZOPCoinLabel>(ui::Rect(right(*partnerTitle_), top(*partnerTitle_) + 2, 14, 12));
    coinLabel_->setFont(theme::font(10));
    coinLabel_->setTextColor(theme::priceOrange());
    coinLabel_->setTextAlignment(ui::TextAlignment::Center);
    partnerHead_->addSubview(coinLabel_);
    hotIView_ = std::make_shared<ui::ImageView>(ui::Image::named(kHotImage));
    partnerHead_->addSubview(hotIView_);
    partnerTime_ =
        rq_labelWithFrame(ui::Rect(75, bottom(*partnerTitle_) + 6, w - 145, 14), theme::font(12), grey);
    partnerHead_->addSubview(partnerTime_);
    partnerAddress_ =
        rq_labelWithFrame(ui::Rect(75, bottom(*partnerTime_) + 4, w - 85, 14), theme::font(12), grey);
    partnerHead_->addSubview(partnerAddress_);
    partnerDistance_ = rq_labelWithFrame(ui::Rect(0, 0, 80, 20), theme::font(12), grey, 2);
    // Placed by its right edge and centred on the hours line, so it sits beside the hours, whose
    // label leaves 70 points free at the right.
    setRight(*partnerDistance_, w - 10);
    setCenterY(*partnerDistance_, centerY(*partnerTime_));
    partnerHead_->addSubview(partnerDistance_);
    auto line = lineWithWidth(w - 10, theme::hairline());
    setLeft(*line, 10);
    setBottom(*line, kHeadWithoutCoupon);
    partnerHead_->addSubview(line);

    descView_ = std::make_shared<ui::View>(ui::Rect(10, kHeadWithoutCoupon, w - 10, 35));
    descView_->setBackgroundColor(ui::Color::white());
    auto descLine = lineWithWidth(w - 10, theme::hairline());
    setBottom(*descLine, 35);
    descView_->addSubview(descLine);
    descLabel_ = std::make_shared<JTImageLabel>(descView_->bounds());
    descLabel_->imageView().setImage(ui::Image::named(kCouponImage));
    descLabel_->setSpace(6);
    descLabel_->textLabel().setFont(theme::font(11));
    descLabel_->textLabel().setTextColor(dark);
    descView_->addSubview(descLabel_);
    partnerHead_->addSubview(descView_);

    const double tile = ZOPPartnerListView::tileWidth();
    // The top given here fits a head with a coupon; setPartner moves the strip for each shop.
    teamsView_ = std::make_shared<ui::View>(ui::Rect(0, kHeadWithCoupon, w, stripHeight()));
    contentView().addSubview(teamsView_);
    for (std::size_t i = 0; i < kTiles; ++i) {
        // With 120-point tiles the left edges are 10, 140 and 270, and the last tile ends at 390,
        // 10 short of a 400-point screen.
        auto view = std::make_shared<ZOPPartnerListView>(ui::Rect(
            10 + static_cast<double>(i) * (tile + 10), 10, tile, ZOPPartnerListView::RQCellHeight()));
        view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            [this](ui::GestureRecognizer& recognizer) { teamViewTap(recognizer); }));
        teamsView_->addSubview(view);
        listViews_[i] = std::move(view);
    }
    spaceView_ = std::make_shared<ui::View>(ui::Rect(0, tile + 70, w, 10));
    spaceView_->setBackgroundColor(theme::background());
    spaceView_->addSubview(lineWithWidth(w, theme::hairline()));
    teamsView_->addSubview(spaceView_);
}

void ZOPPartnerListCell::show(const std::shared_ptr<ZOPPartner>& partner) {
    setPartner(partner);
}

// A null shop only replaces the stored pointer, which turns off taps on the head; the views keep
// their earlier content. For a real shop each optional part is both shown and hidden explicitly,
// because a reused cell still carries the state of its last shop.
void ZOPPartnerListCell::setPartner(std::shared_ptr<ZOPPartner> partner) {
    partner_ = std::move(partner);
    if (!partner_) return;
    const ZOPPartner& shop = *partner_;
    const double w = screenWidth();

    rq_setImageWithURL(*partnerPic_, shop.image, ui::Image::named(ZOPPartnerListView::kPlaceholder));

    partnerTitle_->setText(shop.title);
    partnerTitle_->sizeToFit();
    // The picture ends at 65, so a title may be 245 wide on a 400-point screen. It then ends at
    // 320, which leaves room for the mark at 324 and the hot image at 342.
    const double widest = w - right(*partnerPic_) - 90;
    if (width(*partnerTitle_) > widest) setWidth(*partnerTitle_, widest);

    const bool toHome = shop.tohome == "Y";
    const ui::Color markColor = toHome ? theme::priceOrange() : atShopBlue();
    // Text, text colour and border colour change together; any value of tohome other than "Y"
    // counts as at the shop.
    coinLabel_->setText(toHome ? kToHomeText : kAtShopText);
    coinLabel_->setTextColor(markColor);
    coinLabel_->layer().setBorderColor(markColor);
    // Must follow the fitting of the title, and the hot image must follow this, as each is placed
    // from the right edge of the one before.
    setLeft(*coinLabel_, right(*partnerTitle_) + 4);

    setCenterY(*hotIView_, centerY(*coinLabel_));
    setLeft(*hotIView_, right(*coinLabel_) + 4);
    hotIView_->setHidden(shop.is_top == 0);

    // A begin of 0 means no hours to show; the empty string also clears those of the previous
    // shop.
    partnerTime_->setText(shop.sale_time_begin != 0
                              ? LWDateUtil::dateStringHMWithSeconds(shop.sale_time_begin) + "-" +
                                    LWDateUtil::dateStringHMWithSeconds(shop.sale_time_end)
                              : std::string());
    partnerAddress_->setText(shop.address);
    partnerDistance_->setText(ZOPResidentState::distance(shop));

    if (shop.hongbao) {
        descView_->setHidden(false);
        setHeight(*partnerHead_, kHeadWithCoupon);
        descLabel_->textLabel().setText(couponText(shop.hongbao->threshold, shop.hongbao->amount));
        // The new text changes the width that the icon and text share, so the label has to lay
        // them out again.
        descLabel_->setNeedsLayout();
    } else {
        descView_->setHidden(true);
        setHeight(*partnerHead_, kHeadWithoutCoupon);
    }
    // The head's height is final only now: the strip starts at 110 with a coupon and at 75
    // without.
    setTop(*teamsView_, bottom(*partnerHead_));

    teamsView_->setHidden(shop.teams.empty());
    // Teams after the third are not shown; with two teams the third tile is hidden and keeps its
    // old content.
    for (std::size_t i = 0; i < kTiles; ++i) {
        const bool shown = i < shop.teams.size();
        listViews_[i]->setHidden(!shown);
        if (shown) listViews_[i]->setTeam(shop.teams[i]);
    }
}

void ZOPPartnerListCell::partnerViewTap(ui::GestureRecognizer& recognizer) {
    // A recognizer can report several states, so acting only on Ended gives one report for each
    // tap.
    if (recognizer.state() != ui::GestureState::Ended || !partner_) return;
    if (delegate()) delegate()->partnerListCellPartnerViewTap(partner_);
}

void ZOPPartnerListCell::teamViewTap(ui::GestureRecognizer& recognizer) {
    if (recognizer.state() != ui::GestureState::Ended) return;
    // One handler serves all the tiles, so the recognizer's own view tells which was tapped; a
    // tile without a team is ignored.
    const auto* tile = dynamic_cast<const ZOPPartnerListView*>(recognizer.view());
    if (tile == nullptr || !tile->team()) return;
    if (delegate()) delegate()->homeCellShowTeam(tile->team());
}
