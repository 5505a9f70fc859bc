/*
 * Shows an order as four bands stacked from the top: the item, its code, the shop and a grey gap.
 * The constructor builds the views once with fixed tops; setOrder fills them and places the parts
 * whose width depends on their text. A cell can be given one order after another, so setOrder puts
 * the stamp and colours back to their plain look before applying the new status. Taps on the code
 * and shop bands go to the action delegate with the order the cell holds at that moment.
 */
#include "app/Orders/ZOPConsumptionCell.h"

#include <cmath>

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPOrder.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/views/Screen.h"

namespace {

const ui::Color kStatusGrey = theme::lightGreyText();

// Bands take the screen's width, not the cell's, and the positions inside them are worked out from
// the same width.
std::shared_ptr<ui::View> band(double y, double height) {
    return std::make_shared<ui::View>(ui::Rect(0, y, ui::Screen::bounds().width(), height));
}

// The hairline over the code row and the shop row, from x 10.
void addRowLine(ui::View& row) {
    auto line = lineWithWidth(ui::Screen::bounds().width() - 10, theme::hairline());
    setLeft(*line, 10);
    row.addSubview(line);
}

std::shared_ptr<ui::ImageView> icon(const ui::Rect& frame, const char* name) {
    auto view = std::make_shared<ui::ImageView>(frame);
    view->setImage(ui::Image::named(name));
    return view;
}

}  // namespace

ZOPConsumptionCell::ZOPConsumptionCell(Style style, std::string reuseIdentifier)
    : ZOPOrderBaseCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(ui::Color::white());
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto& content = contentView();
    content.addSubview(lineWithWidth(w, theme::hairline()));

    commodityView_ = band(0, kItemHeight);
    teamPic_ = rq_imageViewWithFrame(ui::Rect(10, 10, 30, 30));
    commodityView_->addSubview(teamPic_);
    titleLabel_ = rq_labelWithFrame(ui::Rect(50, 0, 200, kItemHeight), theme::font(14), theme::darkText());
    titleLabel_->setNumberOfLines(0);
    commodityView_->addSubview(titleLabel_);
    // This frame is only a start: setOrder fits the label to its text and moves it to the right
    // edge.
    numberLable_ = rq_labelWithFrame(ui::Rect(std::ceil(2 * w / 3), 0, std::ceil(w / 3) - 10, kItemHeight),
                                     theme::font(13), theme::greyText(), 2);
    commodityView_->addSubview(numberLable_);
    content.addSubview(commodityView_);

    consumptionView_ = band(kItemHeight, kCodeHeight);
    addRowLine(*consumptionView_);
    consumptionLabel_ =
        rq_labelWithFrame(ui::Rect(10, 0, w / 2, kCodeHeight), theme::font(24), theme::priceOrange());
    consumptionView_->addSubview(consumptionLabel_);
    consumptionView_->addSubview(icon(ui::Rect(w - 19, 18, 9, 14), "icon_right_more"));
    consumptionView_->addSubview(icon(ui::Rect(w - 39, 18.5, 15, 13), "icon_consumption"));
    // The cell owns the band and the band its recognizer, so the handler captures a plain this; a
    // shared pointer to the cell would keep all three alive for good.
    consumptionView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapConsumption(); }));
    content.addSubview(consumptionView_);

    shopView_ = band(kItemHeight + kCodeHeight, kShopHeight);
    addRowLine(*shopView_);
    stateL_ = rq_labelWithFrame(ui::Rect(10, 0, 300, 40), theme::font(14), kStatusGrey);
    shopView_->addSubview(stateL_);
    // The width of 0 is a placeholder until setOrder knows how much room the status text leaves.
    shopNameLabel_ = std::make_shared<JTImageLabel>(ui::Rect(0, 0, 0, 40));
    shopNameLabel_->imageView().setImage(ui::Image::named("icon_right_more"));
    shopNameLabel_->setImageRight(true);
    shopNameLabel_->setSpace(3);
    shopNameLabel_->textLabel().setFont(theme::font(14));
    shopNameLabel_->textLabel().setTextColor(theme::greyText());
    shopView_->addSubview(shopNameLabel_);
    shopView_->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer&) { tapToShop(); }));
    content.addSubview(shopView_);

    auto gap = band(kItemHeight + kCodeHeight + kShopHeight, kGapHeight);
    gap->setBackgroundColor(theme::background());
    gap->addSubview(lineWithWidth(w, theme::hairline()));
    content.addSubview(gap);

    // The stamp takes its size from the picture and sits centred with its foot on the lower edge
    // of the code band. It is added last so that it lies over the bands, and stays hidden until
    // setOrder finds the order expired.
    const ui::Image stamp = ui::Image::named("order_guoqi");
    guoqiV_ = std::make_shared<ui::ImageView>(ui::Rect(ui::Point(), stamp.size()));
    guoqiV_->setImage(stamp);
    setBottom(*guoqiV_, kItemHeight + kCodeHeight);
    setCenterX(*guoqiV_, w / 2);
    guoqiV_->setHidden(true);
    content.addSubview(guoqiV_);
}

// The time is passed in, not read here, so the answer depends only on the arguments. States other
// than the two handled give an empty text.
std::string ZOPConsumptionCell::statusText(const ZOPOrder& order, std::int64_t now) {
    switch (order.orderState()) {
        case kOrderPay:
            // The comparison is strict: with an expire_time of 1000 the order still waits at 1000
            // and is expired from 1001.
            return order.expire_time < now ? kExpiredText : kWaitingText;
        case kOrderConsume:
            return texts::consumed;
        default:
            return {};
    }
}

void ZOPConsumptionCell::setOrder(std::shared_ptr<ZOPOrder> order) {
    ZOPOrderBaseCell::setOrder(std::move(order));
    // The argument has been moved from by now, so the order is read back from the base class.
    const auto& o = this->order();
    if (!o) return;
    const double w = ui::Screen::bounds().width();
    // Only the first detail line is shown. Without one the cell falls back to "x0", an empty title
    // and the default picture; a line without a team keeps its quantity but loses title and
    // picture.
    const std::shared_ptr<ZOPOrderDetail> line = o->orderdetails.empty() ? nullptr : o->orderdetails.front();
    const std::shared_ptr<ZOPTeam> team = line ? line->team : nullptr;

    rq_setImageWithURL(*teamPic_, team ? team->image0 : std::string(), ui::Image::named("default_image1"));
    numberLable_->setText("x" + std::to_string(line ? line->quantity : 0));
    // The order of these steps matters: the number is fitted, then moved to the right edge, and
    // only then does its left edge give the title's width. On a 320-point screen a number 20 wide
    // starts at 290, so the title gets 230 and runs from 50 to 280, 10 short of the number.
    numberLable_->sizeToFit();
    setCenterY(*numberLable_, kItemHeight / 2);
    setRight(*numberLable_, w - 10);
    setWidth(*titleLabel_, left(*numberLable_) - 40 - 20);
    titleLabel_->setText(team ? team->title : std::string());

    consumptionLabel_->setText(o->coupon);
    // Plain look first: no stamp and grey text. Consumed orders and those without a status text
    // keep it.
    guoqiV_->setHidden(true);
    consumptionLabel_->setTextColor(theme::greyText());
    stateL_->setTextColor(kStatusGrey);
    const std::string status = statusText(*o, ZOPResidentState::serverNow());
    // The look is picked by comparing the text itself, so statusText and these tests must go on
    // using the same constants.
    if (status == kExpiredText) {
        guoqiV_->setHidden(false);
    } else if (status == kWaitingText) {
        consumptionLabel_->setTextColor(theme::priceOrange());
        stateL_->setTextColor(theme::priceOrange());
    }

    stateL_->setText(status);
    // The status is fitted before the shop name is placed, because its right edge decides the room
    // left. With the status ending at 66 on a 320-point screen, the name starts from a width of
    // 248, is fitted, and is then set 6 points from the right edge.
    stateL_->sizeToFit();
    setCenterY(*stateL_, kShopHeight / 2);
    setWidth(*shopNameLabel_, w - right(*stateL_) - 6);
    shopNameLabel_->textLabel().setText(o->partner ? o->partner->title : std::string());
    shopNameLabel_->sizeToFit();
    setRight(*shopNameLabel_, w - 6);
}

void ZOPConsumptionCell::tapConsumption() {
    // Without a delegate the tap does nothing. The order is read at the tap, not when the
    // recognizer was made, so a refilled cell reports the order it now shows.
    if (auto delegate = actionDelegate()) delegate->orderCellShowConsumption(order());
}

void ZOPConsumptionCell::tapToShop() {
    if (auto delegate = actionDelegate()) delegate->orderCellComeToShop(order());
}
