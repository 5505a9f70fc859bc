/*
 * Draws the head of a flash-sale item: a band with prices, stock badge and countdown, the title
 * below it and a strip of two tags. The constructor sets provisional frames; setData checks the
 * type and show refills everything, since positions depend on the measured texts. The sale's phase
 * is worked out from the server's time on each fill, and the countdown's end is passed on to the
 * page. Timer and fixed phase texts write to one shared label, so the timer must be paused before
 * a fixed text is set.
 */
#include "app/Goods/ZOPVuzProductNameCell.h"

#include <cmath>
#include <cstdint>

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Goods/ZOPItemTitle.h"
#include "app/Goods/ZOPSaleRowTexts.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/Fault.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Screen.h"

namespace {

// The limit between the two displays of an open sale: more than this many seconds left are shown
// as days, this many or fewer as a running countdown.
constexpr std::int64_t kDaySeconds = 86400;

ui::Color phaseColour() {
    return theme::brown();
}

ui::Color badgeColour() {
    return theme::deepRed();
}

ui::Font helvetica(double size) {
    return theme::priceFont(size);
}

}  // namespace

// Gives both tags of the strip the same look. The frame's width is provisional, as showTags fits
// each tag to its text.
std::shared_ptr<JTImageLabel> ZOPVuzProductNameCell::rowTag(const ui::Rect& frame) {
    auto label = std::make_shared<JTImageLabel>(frame);
    label->setRound(true);
    label->setSpace(3);
    label->textLabel().setTextAlignment(ui::TextAlignment::Left);
    label->textLabel().setFont(theme::font(12));
    label->textLabel().setTextColor(theme::greyText());
    label->imageView().setImage(ui::Image::named("icon_vuz_draw"));
    return label;
}

ZOPVuzProductNameCell::ZOPVuzProductNameCell(Style style, const std::string& reuseIdentifier)
    : ZOPBaseTableViewCell(style, reuseIdentifier) {
    setBackgroundColor(ui::Color::white());
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto& content = contentView();

    backImageView_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, kBandHeight));
    backImageView_->setImage(ui::Image::named("icon_titleBg"));
    content.addSubview(backImageView_);

    productNowMoneyLabel_ =
        rq_labelWithFrame(ui::Rect(10, 0, 100, kBandHeight), helvetica(24), ui::Color::white());
    backImageView_->addSubview(productNowMoneyLabel_);

    productOldMoneyLabel_ = rq_labelWithFrame<UILabelStrikeThrough>(
        ui::Rect(right(*productNowMoneyLabel_), 5, 100, 15), helvetica(15), ui::Color::white());
    productOldMoneyLabel_->setTextColor(ui::Color::white());
    productOldMoneyLabel_->setText("¥24.00");
    backImageView_->addSubview(productOldMoneyLabel_);

    // Starts hidden; showPrices reveals it and gives it its text, width and place for items that
    // qualify.
    restNumberLabel_ = rq_labelWithFrame(ui::Rect(0, 0, 100, 18), theme::font(12), ui::Color::white(), 1);
    restNumberLabel_->setBackgroundColor(badgeColour());
    restNumberLabel_->layer().setCornerRadius(2);
    restNumberLabel_->setClipsToBounds(true);
    restNumberLabel_->setHidden(true);
    backImageView_->addSubview(restNumberLabel_);

    tipLabel_ = rq_labelWithFrame(ui::Rect(w - 90, 5, 90, 20), theme::font(12), phaseColour());
    tipLabel_->setText(kSaleOpenTip);
    backImageView_->addSubview(tipLabel_);

    // The box sits in the band's lower half, under the tip, and clips the countdown to its rounded
    // corners.
    auto box = std::make_shared<ui::View>(ui::Rect(w - 100, kBandHeight / 2, 82, 20));
    box->setBackgroundColor(theme::limitBox());
    box->layer().setCornerRadius(3);
    box->setClipsToBounds(true);
    backImageView_->addSubview(box);

    timeLabel_ = std::make_shared<JTImageLabel>(box->bounds());
    timeLabel_->setSpace(5);
    timeLabel_->textLabel().setFont(theme::font(12));
    timeLabel_->textLabel().setTextColor(phaseColour());
    timeLabel_->imageView().setImage(ui::Image::named("vuz_time_orange"));
    setLeft(*timeLabel_, 4);
    box->addSubview(timeLabel_);

    // The timer gets shared ownership of the label inside timeLabel_ and writes the countdown
    // straight into it. shared_from_this needs that label to be held by a shared_ptr already; the
    // cast restores the Label type.
    timerL_ = std::make_shared<ui::TimerLabel>(
        std::static_pointer_cast<ui::Label>(timeLabel_->textLabel().shared_from_this()));
    timerL_->setTimeFormat(ui::TimerLabel::kDefaultFormat);
    timerL_->setDelegate(this);

    // The height of 42 is only a start value: show sets the title's real height and moves the
    // strip below it.
    paroductNameLabel_ = rq_labelWithFrame(ui::Rect(10, bottom(*backImageView_) + 10, w - 20, 42),
                                           ZOPItemTitleFont(), theme::darkText());
    paroductNameLabel_->setNumberOfLines(0);
    content.addSubview(paroductNameLabel_);

    imageLabelView_ = std::make_shared<ui::View>(ui::Rect(0, bottom(*paroductNameLabel_), w, kStripHeight));
    imageLabelView_->setBackgroundColor(ui::Color::white());
    content.addSubview(imageLabelView_);

    toHome_ = rowTag(ui::Rect(10, 0, 100, kStripHeight));
    toHome_->textLabel().setText(texts::toHome);
    imageLabelView_->addSubview(toHome_);

    noReason_ = rowTag(ui::Rect(right(*toHome_) + 10, top(*toHome_), 100, kStripHeight));
    imageLabelView_->addSubview(noReason_);

    lineView_ = lineWithWidth(w, theme::hairline());
    setNoneCeilfBottom(*lineView_, kStripHeight - 0.5);
    imageLabelView_->addSubview(lineView_);
}

ZOPVuzProductNameCell::~ZOPVuzProductNameCell() {
    timerL_->removeFromSuperview();
}

// Must add up to what show lays out: the band, a gap of 10, the title at its measured height, the
// strip. A change to the layout there has to be made here too, or the rows are cut off or leave a
// gap. A model of another type is measured as a null item.
double ZOPVuzProductNameCell::RQCellHeightWithModel(const std::any& model) {
    const auto* team = std::any_cast<std::shared_ptr<ZOPTeam>>(&model);
    return ZOPItemTitleHeight(itemOf(team ? *team : nullptr).title) + kBandHeight + 10 + kStripHeight;
}

// Data of another type is reported and dropped before anything changes, so the cell keeps its
// former content. A null item of the right type passes and is resolved by itemOf.
void ZOPVuzProductNameCell::setData(const std::any& data) {
    const auto* team = std::any_cast<std::shared_ptr<ZOPTeam>>(&data);
    if (team == nullptr) {
        core::Fault::report(std::string(kClassName) + " was handed a " + rq_className(data.type()) +
                            " instead of an item");
        return;
    }
    ZOPBaseTableViewCell::setData(data);
    show(*team);
}

void ZOPVuzProductNameCell::show(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    const ZOPTeam& item = itemOf(team);
    showPrices(item);

    paroductNameLabel_->setText(item.title);
    // The height has to be set before the strip is placed, because the strip's top is read from
    // the title's bottom edge.
    setHeight(*paroductNameLabel_, ZOPItemTitleHeight(item.title));
    setTop(*imageLabelView_, bottom(*paroductNameLabel_));
    restNumberLabel_->setBackgroundColor(badgeColour());

    showPhase(item);
    showTags(item);
}

// Builds the price in three sizes, sign 20, amount 32 and unit 12, and leaves out the slash when
// there is no unit. The old price and the badge are placed from its right edge, so it is measured
// first.
void ZOPVuzProductNameCell::showPrices(const ZOPTeam& item) {
    ui::TextAttributes sign;
    sign.font = helvetica(20);
    sign.color = ui::Color::white();
    ui::TextAttributes amount = sign;
    amount.font = helvetica(32);
    ui::TextAttributes unit = sign;
    unit.font = helvetica(12);
    ui::AttributedString price("¥ ", sign);
    price.append(ui::AttributedString(item.team_price(), amount));
    if (!item.perunit.empty()) price.append(ui::AttributedString("/" + item.perunit, unit));
    productNowMoneyLabel_->setAttributedText(price);
    const double w = ui::Screen::bounds().width();
    setWidth(*productNowMoneyLabel_, price.boundingSize(w, 1).width);

    productOldMoneyLabel_->setText("¥" + item.market_price());
    productOldMoneyLabel_->sizeToFit();
    setLeft(*productOldMoneyLabel_, right(*productNowMoneyLabel_) + 14);
    setLeft(*restNumberLabel_, right(*productNowMoneyLabel_) + 14);

    // With a badge, the old price moves up to 6 points from the band's top and the badge sits 6
    // points above its bottom; without one, the old price is centred on the current price. Both
    // branches set the badge's visibility and the old price's height, because the cell may have
    // shown another kind of item before.
    if (item.display_number != 0 && ZOPResidentState::teamState(item) != 0) {
        setTop(*productOldMoneyLabel_, 6);
        setLeft(*restNumberLabel_, right(*productNowMoneyLabel_) + 10);
        setBottom(*restNumberLabel_, kBandHeight - 6);
        restNumberLabel_->setHidden(false);
        restNumberLabel_->setText(texts::onlyLeft + std::to_string(item.last_number()) + texts::portions);
        // The badge is 10 points wider than its text, so the text does not touch the edges.
        setWidth(*restNumberLabel_, restNumberLabel_->font().sizeOfText(restNumberLabel_->text()).width + 10);
    } else {
        setCenterY(*productOldMoneyLabel_, centerY(*productNowMoneyLabel_));
        restNumberLabel_->setHidden(true);
    }
}

// Tests the phases in order: not begun, expired, open. The begin second already counts as open,
// and so does the expire second, with 0 left. Before the start the countdown runs to begin_time
// however far off it is; the display in days exists only for an open sale.
void ZOPVuzProductNameCell::showPhase(const ZOPTeam& item) {
    const std::int64_t now = ZOPResidentState::serverNow();
    if (now < item.begin_time) {
        tipLabel_->setText(kSaleBeforeTip);
        backImageView_->setImage(ui::Image::named("icon_vuz_title"));
        timerL_->setCountDownTime(static_cast<double>(item.begin_time - now));
        timerL_->start();
        return;
    }
    // Puts the normal band back for a cell that last showed a sale not yet begun.
    backImageView_->setImage(ui::Image::named("icon_titleBg"));
    if (now > item.expire_time) {
        tipLabel_->setText(texts::tooLate);
        timerL_->pause();
        timerL_->timeLabel().setText(texts::tooLate);
        return;
    }
    tipLabel_->setText(kSaleOpenTip);
    const std::int64_t left = item.expire_time - now;
    if (left > kDaySeconds) {
        // A countdown still running from an earlier item would write over the days.
        timerL_->pause();
        // Whole division drops the started day and the 1 adds it back: 90000 seconds left give
        // 90000 / 86400 + 1 = 2 days. Exactly 86400 left goes to the countdown instead.
        timerL_->timeLabel().setText(texts::onlyLeft + std::to_string(left / kDaySeconds + 1) +
                                     kSaleDaysSuffix);
        return;
    }
    timerL_->setCountDownTime(static_cast<double>(left));
    timerL_->start();
}

void ZOPVuzProductNameCell::showTags(const ZOPTeam& item) {
    // Only "Y" means to the home; an empty or other value gives the shop text.
    toHome_->textLabel().setText(item.tohome == "Y" ? texts::toHome : texts::toShop);
    toHome_->sizeToFit();
    setLeft(*toHome_, 10);

    // Placed after the first tag has been fitted, since the two texts for that tag can differ in
    // width.
    setLeft(*noReason_, right(*toHome_) + 5);
    // The minutes come from the remote parameter, with a built-in default when it is empty.
    std::string minutes = services::Analytics::shared().configParams(kRefundParameter);
    if (minutes.empty()) minutes = kRefundDefaultMinutes;
    noReason_->textLabel().setText(minutes + kRefundTagSuffix);
    noReason_->sizeToFit();
    noReason_->setHidden(false);
}

// Reached from both countdowns, the one to the opening and the one to the end. The cell does not
// change its own phase here: it tells the page, and without a page nothing happens.
void ZOPVuzProductNameCell::timerLabelDidFinish(ui::TimerLabel&) {
    if (auto page = delegate()) page->finishTimer();
}
