/*
 * Builds the head of a shop's goods grid in code and fills it from one shop. The constructor lays
 * out the fixed parts from the screen width, and setPartner then writes the texts and stacks band,
 * shop box, optional to-home box and heading from top to bottom. heightForPartner adds up the same
 * constants without a view, so any change to the stacking in setPartner has to be made there too.
 * Taps on the band lead to the call sheet, and taps on the distance, address and arrow go to the
 * weakly held delegate.
 */
#include "app/Goods/ZOPPartnerHeaderView.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPPartner.h"
#include "app/Shared/ZOPDialLink.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

namespace {

// Shared left edge of the titles and texts in both boxes, so that they line up with each other.
constexpr double kBoxTitleLeft = 12.0;

// Only an exact "N" counts. A missing shop or an empty mode gives false, so the to-home box is
// then shown and counted in the height.
bool servesOnlyAtShop(const ZOPPartner* partner) {
    return partner != nullptr && partner->tohome == "N";
}

}  // namespace

// With the to-home box: 45 + 12 + 130 + 12 = 199, plus 100 + 12 = 311, plus 14 + 12 = 337. For a
// shop with "N" the middle step drops out, which gives 225.
double ZOPPartnerHeaderView::heightForPartner(const ZOPPartner* partner) {
    // The heading's bottom, after the band, the boxes and their gaps, and a last gap.
    double height = kBandHeight + kGap + kShopBoxHeight + kGap;
    if (!servesOnlyAtShop(partner)) height += kToHomeBoxHeight + kGap;
    return height + kHeadingHeight + kGap;
}

// The pointer form of any_cast yields null instead of throwing when the model holds another type.
// Such a model, like a null shop, gets the height with the to-home box.
double ZOPPartnerHeaderView::RQCellHeightWithModel(const std::any& model) {
    const auto* partner = std::any_cast<std::shared_ptr<ZOPPartner>>(&model);
    return heightForPartner(partner != nullptr ? partner->get() : nullptr);
}

// The values fill the placeholders in order: first the delivery fee, then the order amount from
// which delivery is free.
std::string ZOPPartnerHeaderView::toHomeFeeText(const ZOPPartner& partner) {
    return stringWithValues("上门(配送)费用:￥%@, 满￥%@免费",
                            {moneyString(ZOPResidentState::delivery_fee(partner)),
                             moneyString(ZOPResidentState::delivery_end_money(partner))});
}

std::string ZOPPartnerHeaderView::toHomeTimeText(const ZOPPartner& partner) {
    return stringWithValues("上门(配送)时间: %@-%@",
                            {LWDateUtil::dateStringHMWithSeconds(partner.sale_time_begin),
                             LWDateUtil::dateStringHMWithSeconds(partner.sale_time_end)});
}

// The shop box must exist before the heading is made, because the heading's top is taken from the
// box's bottom: 57 + 130 + 12 = 199. That place holds until setPartner moves the heading.
ZOPPartnerHeaderView::ZOPPartnerHeaderView(const ui::Rect& frame) : ui::CollectionReusableView(frame) {
    const double w = ui::Screen::bounds().width();
    buildBand(w);
    buildShopBox(w);
    titleL_ = rq_labelWithFrame(ui::Rect(10, bottom(*shopInfoView_) + kGap, 200, kHeadingHeight),
                                theme::font(14), theme::darkText());
    titleL_->setText(kHeading);
    addSubview(titleL_);
}

void ZOPPartnerHeaderView::buildBand(double w) {
    // The button spans the whole band and is the parent of the name, the line and the telephone
    // image, so the band acts as one call button.
    infoButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w, kBandHeight));
    infoButton_->setBackgroundColor(ui::Color::white());
    infoButton_->addAction(ui::TouchUpInside, [this](ui::Control&) { partnerPhone(); });
    addSubview(infoButton_);

    // The name ends where the dividing line stands: 94 + (w - 144) = w - 50. On a screen 320 wide
    // it runs from 94 to 270, and the telephone image from 285 to 305.
    nameLabel_ = rq_labelWithFrame(ui::Rect(94, 0, w - 144, kBandHeight), theme::font(15), theme::darkText());
    nameLabel_->setNumberOfLines(2);
    infoButton_->addSubview(nameLabel_);
    auto line = lineWithHeight(33, theme::hairline());
    setTop(*line, 6);
    setRight(*line, w - 50);
    infoButton_->addSubview(line);
    auto phone = std::make_shared<ui::ImageView>(ui::Rect(w - 35, 12.5, 20, 20));
    phone->setImage(ui::Image::named(kTelephoneImage));
    infoButton_->addSubview(phone);
}

// Positions in here are relative to the box, not to the header. The box's own top is 45 + 12 = 57.
void ZOPPartnerHeaderView::buildShopBox(double w) {
    const auto dark = theme::darkText();
    const auto grey = theme::greyText();
    shopInfoView_ = std::make_shared<ui::View>(ui::Rect(0, kBandHeight + kGap, w, kShopBoxHeight));
    shopInfoView_->setBackgroundColor(ui::Color::white());
    addSubview(shopInfoView_);

    auto title = rq_labelWithFrame(ui::Rect(kBoxTitleLeft, 12, 80, 21), theme::font(14), dark);
    title->setText(kShopBoxTitle);
    shopInfoView_->addSubview(title);
    distanceLabel_ =
        rq_labelWithFrame(ui::Rect(w - 110, 12, 100, 18), theme::font(14), theme::priceOrange(), 2);
    tapsShowLocation(*distanceLabel_);
    shopInfoView_->addSubview(distanceLabel_);
    // The address ends at w - 20, while the arrow's right edge lies at w - 10. The arrow is
    // centred on this label, so the label has to be made first.
    addressLabel_ = rq_labelWithFrame(ui::Rect(kBoxTitleLeft, 42, w - 32, 36), theme::font(13), grey);
    addressLabel_->setNumberOfLines(2);
    tapsShowLocation(*addressLabel_);
    shopInfoView_->addSubview(addressLabel_);
    arrowView_ = std::make_shared<ui::ImageView>(ui::Image::named("icon_right_more"));
    setRight(*arrowView_, w - 10);
    setCenterY(*arrowView_, centerY(*addressLabel_));
    tapsShowLocation(*arrowView_);
    shopInfoView_->addSubview(arrowView_);

    auto middleLine = lineWithWidth(w - 14, theme::hairline());
    setOrigin(*middleLine, ui::Point(14, 85));
    shopInfoView_->addSubview(middleLine);
    onTimeLabel_ = rq_labelWithFrame(ui::Rect(kBoxTitleLeft, 95, w - 52, 25), theme::font(13), grey);
    shopInfoView_->addSubview(onTimeLabel_);
    auto bottomLine = lineWithWidth(w, theme::hairline());
    // Set by its bottom edge, so the line stays on the box's lower border if kShopBoxHeight
    // changes.
    setBottom(*bottomLine, kShopBoxHeight);
    shopInfoView_->addSubview(bottomLine);
}

// Called once for each of the three views, so each gets a recognizer of its own. All of them end
// in the same tapAction.
void ZOPPartnerHeaderView::tapsShowLocation(ui::View& view) {
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& tap) {
        // A recognizer can report several states, and acting on the ended state alone gives one
        // delegate call per tap.
        if (tap.state() == ui::GestureState::Ended) tapAction();
    }));
}

// The fee and time labels are created together with the box, so they are null until this has run
// once; check hasTohomeInfoView before reading them. Later calls return the same view. It needs
// the shop box, which the constructor has already made.
ui::View& ZOPPartnerHeaderView::tohomeInfoView() {
    if (tohomeInfoView_) return *tohomeInfoView_;
    const double w = ui::Screen::bounds().width();
    const auto grey = theme::greyText();
    tohomeInfoView_ =
        std::make_shared<ui::View>(ui::Rect(0, bottom(*shopInfoView_) + kGap, w, kToHomeBoxHeight));
    tohomeInfoView_->setBackgroundColor(ui::Color::white());
    auto title = rq_labelWithFrame(ui::Rect(kBoxTitleLeft, 12, 80, 21), theme::font(15), theme::darkText());
    title->setText(kToHomeBoxTitle);
    tohomeInfoView_->addSubview(title);
    tohomeFeeLabel_ = rq_labelWithFrame(ui::Rect(kBoxTitleLeft, 42, w - 24, 19), theme::font(13), grey);
    tohomeInfoView_->addSubview(tohomeFeeLabel_);
    tohomeTimeLabel_ = rq_labelWithFrame(ui::Rect(kBoxTitleLeft, 67, w - 24, 19), theme::font(13), grey);
    tohomeInfoView_->addSubview(tohomeTimeLabel_);
    addSubview(tohomeInfoView_);
    return *tohomeInfoView_;
}

void ZOPPartnerHeaderView::setPartner(std::shared_ptr<ZOPPartner> partner) {
    partner_ = std::move(partner);
    // An empty shop stands in for a missing one, so the lines below need no null checks and a
    // reused header loses the previous shop's texts.
    const ZOPPartner empty;
    const ZOPPartner& shop = partner_ ? *partner_ : empty;
    nameLabel_->setText(shop.title);
    distanceLabel_->setText(ZOPResidentState::distance(shop));
    addressLabel_->setText("店铺地址:" + shop.address);
    onTimeLabel_->setText("营业时间: " + shop.shijian);
    setTop(*shopInfoView_, bottom(*infoButton_) + kGap);
    // An existing box is only hidden, because the header may later be given a shop that serves at
    // home. A box that was never needed is not created here. The heading moves up to 187 + 12 =
    // 199.
    if (servesOnlyAtShop(partner_.get())) {
        if (tohomeInfoView_) tohomeInfoView_->setHidden(true);
        setTop(*titleL_, bottom(*shopInfoView_) + kGap);
        return;
    }
    ui::View& box = tohomeInfoView();
    // An earlier shop with "N" may have left the box hidden.
    box.setHidden(false);
    tohomeFeeLabel_->setText(toHomeFeeText(shop));
    tohomeTimeLabel_->setText(toHomeTimeText(shop));
    // The order matters: the heading is placed from the box's bottom, so the box moves first. The
    // box lies from 199 to 299 and the heading starts at 311.
    setTop(box, bottom(*shopInfoView_) + kGap);
    setTop(*titleL_, bottom(box) + kGap);
}

void ZOPPartnerHeaderView::partnerPhone() {
    if (!partner_) return;
    const std::string mobile = partner_->mobile();
    // The sheet offers the number as the shop gives it; only its dialable characters make the call.
    if (!mobile.empty()) ZOPDialLink::offerCall(mobile);
}

void ZOPPartnerHeaderView::tapAction() {
    // The lock keeps the delegate alive during the call; if it is already gone, the tap does
    // nothing.
    if (auto delegate = delegate_.lock()) delegate->partnerLocation(*this);
}
