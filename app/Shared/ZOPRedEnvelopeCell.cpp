/*
 * Draws a coupon as a card whose views are made once in the constructor and refilled for each
 * coupon by setHongBao(). That method stores the coupon, sizes the amount, gives the remaining
 * width to the right-hand texts and ends in setStatusLook(), which picks pictures and colours from
 * the coupon's status and type. The border is coloured separately by updateUI(), reached through
 * setCurrent() and setHighlighted(). It reads the stored coupon, so the coupon must be set first.
 */
#include "app/Shared/ZOPRedEnvelopeCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kOrange = theme::priceOrange();
const ui::Color kRed = theme::red();
const ui::Color kGrey = theme::greyText();
const ui::Color kLine = theme::hairline();
// Equals the right edge of the amount label as first laid out, 35 + 110; setHongBao() later moves
// the column to the measured edge.
constexpr double kColumnLeft = 145.0;
constexpr double kColumnTop = 10.0;
constexpr double kColumnHeight = 60.0;
constexpr double kColumnRightInset = 15.0;
constexpr double kScreen667 = 667.0;

// Keeps the view's origin and takes its size from the image.
void placeAtNaturalSize(ui::ImageView& view, const ui::Image& image) {
    view.setImage(image);
    const ui::Rect frame = view.frame();
    view.setFrame(ui::Rect(frame.origin.x, frame.origin.y, image.size().width, image.size().height));
}

}  // namespace

ZOPRedEnvelopeCell::ZOPRedEnvelopeCell(const std::string& reuseIdentifier)
    : ZOPBaseTableViewCell(Style::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::clear());
    contentView().setBackgroundColor(ui::Color::clear());
    setSelectionStyle(SelectionStyle::None);
    const double width = ui::Screen::bounds().width();
    // Leaves 20 points on either side: a 375-point screen gives a 335-point card. The width is
    // read once, when the cell is made.
    const double cardWidth = width - 40;

    bgView_ = std::make_shared<ui::View>(ui::Rect(20, 0, cardWidth, kCardHeight));
    bgView_->setBackgroundColor(ui::Color::white());
    bgView_->setClipsToBounds(true);
    bgView_->layer().setBorderWidth(0.5);
    bgView_->layer().setBorderColor(kLine);
    contentView().addSubview(bgView_);

    moneySignLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 40, 15, 25));
    moneySignLabel_->setText("¥");
    moneySignLabel_->setFont(theme::priceFont(20));
    moneySignLabel_->setTextColor(kOrange);
    moneySignLabel_->setTextAlignment(ui::TextAlignment::Center);
    bgView_->addSubview(moneySignLabel_);
    moneyLabel_ = std::make_shared<ui::Label>(ui::Rect(35, 10, 110, 70));
    moneyLabel_->setFont(theme::priceFont(40));
    moneyLabel_->setTextColor(kOrange);
    bgView_->addSubview(moneyLabel_);

    detailView_ = std::make_shared<ui::View>(
        ui::Rect(kColumnLeft, kColumnTop, cardWidth - kColumnLeft - 16, kColumnHeight));
    bgView_->addSubview(detailView_);
    // The three rows are each a third of the 60-point column, so they start at 0, 20 and 40. The
    // column must exist before createLabel() is called.
    typeLabel_ = createLabel(0, "");
    priceLabel_ = createLabel(typeLabel_->frame().maxY(), "");
    validityPeriodLabel_ = createLabel(priceLabel_->frame().maxY(), "");

    borderImage_ = rq_imageViewWithFrame(ui::Rect(0, 0, cardWidth, 4));
    borderImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    borderImage_->setImage(ui::Image::named(isScreen667() ? "hongbao_guoqi" : "hongbao_guoqi_6"));
    bgView_->addSubview(borderImage_);
    markImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 0, 0));
    placeAtNaturalSize(*markImage_, ui::Image::named("hongbao_guoqi_mark"));
    // The picture's natural width is known by now, so the stamp can be moved against the card's
    // right edge.
    markImage_->setFrame(ui::Rect(cardWidth - markImage_->frame().width(), 0, markImage_->frame().width(),
                                  markImage_->frame().height()));
    markImage_->setHidden(true);
    // Under the texts: the stamp marks the card without covering what it says.
    bgView_->insertSubviewBelow(markImage_, detailView_.get());
    // Added after the texts, strip and stamp, so it pales them all when shown.
    coverView_ = std::make_shared<ui::View>(ui::Rect(0, 0, cardWidth, kCardHeight));
    coverView_->setBackgroundColor(ui::Color::white().withAlpha(0.6));
    coverView_->setHidden(true);
    bgView_->addSubview(coverView_);

    nUserImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 0, 0));
    placeAtNaturalSize(*nUserImage_, ui::Image::named("hongbao_newuser_vuz"));
    nUserImage_->setCenter(ui::Point(width / 2, kCardHeight / 2));
    nUserImage_->setHidden(true);
    // Goes on the content view after the card, so it is drawn over the card and its cover and is
    // not clipped to the card's bounds.
    contentView().addSubview(nUserImage_);
}

std::shared_ptr<ui::Label> ZOPRedEnvelopeCell::createLabel(double y, const std::string& text) {
    const ui::Rect column = detailView_->bounds();
    auto label = std::make_shared<ui::Label>(ui::Rect(0, y, column.width(), column.height() / 3));
    label->setFont(theme::font(12));
    label->setTextColor(kGrey);
    label->setTextAlignment(ui::TextAlignment::Right);
    label->setText(text);
    detailView_->addSubview(label);
    return label;
}

bool ZOPRedEnvelopeCell::isScreen667() {
    const std::string model = currentDeviceModel();
    return (model == "iPhone" || model == "iPhone Simulator") &&
           ui::Screen::bounds().size.height == kScreen667;
}

std::string ZOPRedEnvelopeCell::thresholdText(const ZOPHongBao& hongBao) {
    // A threshold of 0 means that the coupon has no minimum spend.
    return hongBao.threshold != 0 ? stringWithCount("满%zd元可用", hongBao.threshold) : "任意金额可使用";
}

std::string ZOPRedEnvelopeCell::validityText(const ZOPHongBao& hongBao) {
    const std::string start = LWDateUtil::dateStringYMDLineWithSeconds(hongBao.available_time);
    const std::string end = LWDateUtil::dateStringYMDLineWithSeconds(hongBao.expire);
    // The formatted texts are compared, not the times, so two different moments that format alike
    // give the single-date wording.
    return start == end ? "仅限" + start + "使用" : start + "至" + end;
}

void ZOPRedEnvelopeCell::setHongBao(const ZOPHongBao& hongBao) {
    // Stored first, because setStatusLook() and updateUI() read the stored coupon rather than a
    // parameter.
    hongBao_ = hongBao;
    moneyLabel_->setText(hongBao.amount);
    // Measured on one unbounded line: a reused row's narrower former amount must not cut this one short.
    const ui::Rect former = moneyLabel_->frame();
    moneyLabel_->setFrame(
        ui::Rect(former.origin.x, former.origin.y, bgView_->bounds().width(), former.height()));
    moneyLabel_->sizeToFit();
    const ui::Rect money = moneyLabel_->frame();
    // The amount is placed by its bottom edge, at 40 + 25 + 3 = 68, so its height does not shift
    // it against the currency sign: an amount 48 points high starts at y 20.
    const double moneyBottom = moneySignLabel_->frame().maxY() + 3;
    moneyLabel_->setFrame(
        ui::Rect(money.origin.x, moneyBottom - money.height(), money.width(), money.height()));

    // The column takes what the amount leaves: on a 335-point card an amount 60 points wide ends
    // at 95, and 335 - 95 - 15 gives 225. A longer amount narrows the texts.
    const double columnLeft = moneyLabel_->frame().maxX();
    const double columnWidth = bgView_->bounds().width() - columnLeft - kColumnRightInset;
    detailView_->setFrame(ui::Rect(columnLeft, kColumnTop, columnWidth, kColumnHeight));
    for (const auto& label : {typeLabel_, priceLabel_, validityPeriodLabel_}) {
        const ui::Rect frame = label->frame();
        // The rows follow the column's new width but keep their own heights and offsets.
        label->setFrame(ui::Rect(0, frame.origin.y, columnWidth, frame.height()));
    }
    typeLabel_->setText(hongBao.typeStr());
    priceLabel_->setText(thresholdText(hongBao));
    validityPeriodLabel_->setText(validityText(hongBao));
    for (const auto& label : {moneySignLabel_, moneyLabel_, typeLabel_}) label->setTextColor(kOrange);
    priceLabel_->setTextColor(kGrey);
    validityPeriodLabel_->setTextColor(kGrey);
    nUserImage_->setHidden(hongBao.isNewUser() == 0);
    nUserImage_->setImage(ui::Image::named("hongbao_newuser_guoqi"));
    // Runs last: it sets the final colours of the sign, amount and kind and the final badge
    // picture over the values given above, while the threshold and validity stay grey.
    setStatusLook();
}

void ZOPRedEnvelopeCell::setStatusLook() {
    // Status 0 is usable and 1 is used; any other value is shown as expired.
    const std::int64_t status = hongBao_.status();
    const bool usable = status == 0;
    const bool flashSale = hongBao_.type == 1;
    std::string strip;
    std::string badge;
    ui::Color colour = kGrey;
    // A usable flash-sale coupon on a 667-point iPhone gets "hongbao_tehui_6" in red; another
    // usable coupon on a different screen gets "hongbao_common" in orange.
    if (usable) {
        strip = flashSale ? "hongbao_tehui" : "hongbao_common";
        if (isScreen667()) strip += "_6";
        badge = flashSale ? "hongbao_newuser_vuz" : "hongbao_newuser_tohome";
        colour = flashSale ? kRed : kOrange;
    } else {
        // The used and expired strips pair their names with the screens the other way round.
        strip = isScreen667() ? "hongbao_guoqi" : "hongbao_guoqi_6";
        badge = "hongbao_newuser_guoqi";
    }
    borderImage_->setImage(ui::Image::named(strip));
    markImage_->setHidden(usable);
    if (!usable)
        markImage_->setImage(ui::Image::named(status == 1 ? "hongbao_usered" : "hongbao_guoqi_mark"));
    // The stamp is read with the row, so that a used or expired coupon does not sound usable.
    ui::setAccessibilityLabel(*markImage_, usable ? "" : status == 1 ? texts::used : texts::expired);
    // The cover is for coupons that are usable by status but not applicable here; used and expired
    // ones already show grey and a stamp.
    coverView_->setHidden(!usable || hongBao_.can_use == 1);
    for (const auto& label : {moneySignLabel_, moneyLabel_, typeLabel_}) label->setTextColor(colour);
    nUserImage_->setImage(ui::Image::named(badge));
}

void ZOPRedEnvelopeCell::setCurrent(bool current) {
    current_ = current;
    updateUI();
}

void ZOPRedEnvelopeCell::setHighlighted(bool highlighted, bool animated) {
    // The base class goes first, since updateUI() asks isHighlighted() for the state.
    ZOPBaseTableViewCell::setHighlighted(highlighted, animated);
    updateUI();
}

void ZOPRedEnvelopeCell::updateUI() {
    // There is no border to colour until the constructor has made the card.
    if (!bgView_) return;
    ui::Color colour = kLine;
    // Being chosen or pressed colours the border just for a coupon with status 0 and a non-zero
    // can_use; otherwise it returns to the hairline, which also clears a reused row's colour.
    if (hongBao_.status() == 0 && hongBao_.can_use != 0 && (current_ || isHighlighted())) {
        colour = hongBao_.type == 1 ? kRed : kOrange;
    }
    bgView_->layer().setBorderColor(colour);
}
