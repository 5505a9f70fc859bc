/*
 * Builds the row's views once in the constructor; setOrder then fills and stacks them for each
 * order, below item lines whose height varies. showButtons and showCodeRow switch the two optional
 * rows and end in placeGap, which moves the gap to the last shown row. A tap goes from the
 * button's tag through leftActionFor or rightActionFor to send, which picks the delegate's method.
 * The same two functions choose the titles, so a button does what it says while the order's state
 * is still the one setOrder stored in the tag.
 */
#include "app/Orders/ZOPOrderCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Screen.h"

namespace {

// Rows start at y 0 because the height of the item lines is known only in setOrder, which moves
// them down.
std::shared_ptr<ui::View> clearRow(double height) {
    auto row = std::make_shared<ui::View>(ui::Rect(0, 0, ui::Screen::bounds().width(), height));
    row->setBackgroundColor(ui::Color::clear());
    return row;
}

// The hairline over the code row and the button row, from x 20 to the right edge.
void addRowLine(ui::View& row) {
    auto line = lineWithWidth(ui::Screen::bounds().width() - 20, theme::hairline());
    setLeft(*line, 20);
    row.addSubview(line);
}

// At y 12 and 27 high, the button is centred in a 51-point row, with 12 points above and below.
// Its title stays empty until showButtons writes one.
std::shared_ptr<ui::Button> rowButton(double x, const ui::Color& color) {
    auto button = std::make_shared<ui::Button>(ui::Rect(x, 12, 72, 27));
    button->titleLabel().setFont(theme::font(15));
    button->layer().setBorderWidth(0.5);
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    ZOPOrderCell::createButton(*button, {}, color, color);
    return button;
}

// The courier or the shop: an outside retailer's parcel can be followed, an ordinary shop is called.
ZOPOrderCellAction shopContact(const ZOPOrderKind& kind) {
    return kind.outsideRetailer ? ZOPOrderCellAction::Express : ZOPOrderCellAction::Partner;
}

// The courier or the steward: a flash-sale parcel sent by courier can be followed, else the steward brings
// it.
ZOPOrderCellAction stewardContact(const ZOPOrderKind& kind) {
    return kind.byCourier ? ZOPOrderCellAction::Express : ZOPOrderCellAction::Steward;
}

}  // namespace

ZOPOrderCell::ZOPOrderCell(Style style, std::string reuseIdentifier)
    : ZOPOrderBaseCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(ui::Color::white());
    setSelectionStyle(SelectionStyle::None);
    const double w = ui::Screen::bounds().width();
    auto& content = contentView();

    teamViews_ = std::make_shared<ZOPShopCarOrderTableTeamsView>(ui::Rect(0, 0, w, 0));
    content.addSubview(teamViews_);

    stateView_ = clearRow(kStateHeight);
    state_ =
        rq_labelWithFrame(ui::Rect(12, 0, (w - 20) / 3, kStateHeight), theme::font(14), theme::priceOrange());
    stateView_->addSubview(state_);
    // With W 320 the state text covers x 12 to 112 and the total x 210 to 310.
    allMoney_ = rq_labelWithFrame(ui::Rect(0, 0, (w - 20) / 3, kStateHeight), std::nullopt, std::nullopt, 2);
    setRight(*allMoney_, w - 10);
    stateView_->addSubview(allMoney_);
    content.addSubview(stateView_);

    lableView_ = clearRow(kRowHeight);
    addRowLine(*lableView_);
    consumeCode_ =
        rq_labelWithFrame(ui::Rect(10, 0, (w - 20) / 2, kRowHeight), theme::font(14), theme::darkText());
    lableView_->addSubview(consumeCode_);
    time_ = rq_labelWithFrame(ui::Rect(right(*consumeCode_), 0, (w - 20) / 2, kRowHeight), theme::font(13),
                              theme::greyText(), 2);
    lableView_->addSubview(time_);
    content.addSubview(lableView_);

    buttonView_ = clearRow(kRowHeight);
    addRowLine(*buttonView_);
    // With W 320 the right button covers x 238 to 310 and the left one x 160 to 232, which leaves
    // 6 points between them.
    rigthButton_ = rowButton(w - 82, theme::priceOrange());
    leftButton_ = rowButton(w - 160, theme::rowButtonBorder());
    // The buttons live in this cell; their actions reach it only while it is there.
    rigthButton_->addTarget(this, ui::TouchUpInside,
                            [this](ui::Control& sender) { rigthButton(static_cast<ui::Button&>(sender)); });
    leftButton_->addTarget(this, ui::TouchUpInside,
                           [this](ui::Control& sender) { leftButton(static_cast<ui::Button&>(sender)); });
    buttonView_->addSubview(rigthButton_);
    buttonView_->addSubview(leftButton_);
    content.addSubview(buttonView_);

    speaceView_ = std::make_shared<ui::View>(ui::Rect(0, 0, w, kGapHeight));
    speaceView_->setBackgroundColor(theme::background());
    speaceView_->addSubview(lineWithWidth(w, theme::hairline()));
    content.addSubview(speaceView_);
}

// Works from the passed state code, not from order.orderState(), so that a tap can be resolved
// with the tag stored at layout; the order supplies only its kind.
ZOPOrderCellAction ZOPOrderCell::leftActionFor(std::int64_t stateCode, const ZOPOrder& order) {
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    switch (stateCode) {
        case kOrderUnpay:
            return ZOPOrderCellAction::Cancel;
        case kOrderDelivering:
        case kOrderRefundreq:
        case kOrderRefunddeny:
            return shopContact(kind);
        case kOrderDelivering2:
            return stewardContact(kind);
        // The state alone doesn't settle the action here: a flash-sale order gets what
        // kOrderDelivering2 gives, another order what kOrderDelivering gives. rightActionFor
        // splits the same way, which keeps the two buttons a matching pair.
        case kOrderArbitrating:
            return kind.flashSale ? stewardContact(kind) : shopContact(kind);
        default:
            return ZOPOrderCellAction::None;
    }
}

ZOPOrderCellAction ZOPOrderCell::rightActionFor(std::int64_t stateCode, const ZOPOrder& order) {
    switch (stateCode) {
        case kOrderUnpay:
            return ZOPOrderCellAction::Pay;
        case kOrderDelivering:
        case kOrderRefundreq:
        case kOrderRefunddeny:
            return ZOPOrderCellAction::Consume;
        case kOrderDelivering2:
            return ZOPOrderCellAction::Sign;
        case kOrderDelivered:
            return ZOPOrderCellAction::Evaluation;
        case kOrderArbitrating:
            return ZOPOrderKind::of(order).flashSale ? ZOPOrderCellAction::Sign : ZOPOrderCellAction::Consume;
        default:
            return ZOPOrderCellAction::None;
    }
}

const char* ZOPOrderCell::titleOf(ZOPOrderCellAction action) {
    switch (action) {
        case ZOPOrderCellAction::Pay:
            return texts::pay;
        case ZOPOrderCellAction::Cancel:
            return texts::cancelOrder;
        case ZOPOrderCellAction::Steward:
            return texts::contactSteward;
        case ZOPOrderCellAction::Sign:
        // Sign and Consume read the same on the button but reach different delegate methods, so
        // the title can't tell which one a tap sends.
        case ZOPOrderCellAction::Consume:
            return texts::confirmReceipt;
        case ZOPOrderCellAction::Evaluation:
            return texts::appraise;
        case ZOPOrderCellAction::Partner:
            return texts::contactShop;
        case ZOPOrderCellAction::Express:
            return texts::seeLogistics;
        case ZOPOrderCellAction::None:
            break;
    }
    return "";
}

ui::AttributedString ZOPOrderCell::totalText(const ZOPOrder& order) {
    ui::TextAttributes label;
    label.font = theme::priceFont(13);
    label.color = theme::darkText();
    ui::TextAttributes amount;
    amount.font = theme::priceFont(15);
    amount.color = theme::darkText();
    ui::AttributedString text(kTotalText, label);
    text.append(ui::AttributedString(order.priceWithSign(), amount));
    return text;
}

void ZOPOrderCell::createButton(ui::Button& button, const std::string& title, const ui::Color& titleColor,
                                const ui::Color& borderColor) {
    button.setTitle(title);
    button.setTitleColor(titleColor);
    button.layer().setBorderColor(borderColor);
}

ui::Color ZOPOrderCell::greyButtonColor() {
    return theme::greyText();
}

void ZOPOrderCell::setOrder(std::shared_ptr<ZOPOrder> order) {
    ZOPOrderBaseCell::setOrder(std::move(order));
    // The parameter has been moved from, so the order is read back from the base; this-> is needed
    // because the parameter hides the method of the same name.
    const auto& o = this->order();
    teamViews_->setOrder(o);
    // The item lines have been told of the null order; the other views keep their last contents
    // and positions, and taps do nothing while order() is null.
    if (!o) return;
    setTop(*stateView_, ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(*o));
    setTop(*lableView_, bottom(*stateView_));
    setTop(*buttonView_, bottom(*stateView_));
    allMoney_->setAttributedText(totalText(*o));
    // The total ends exactly at W - 10 (not rounded to a whole point as the other rows are).
    ui::Rect frame = allMoney_->frame();
    frame.origin.x = ui::Screen::bounds().width() - 10 - frame.size.width;
    allMoney_->setFrame(frame);
    state_->setText(o->orderStr());
    // The tags keep the state as it was at layout: if the order object changes state later, a tap
    // still asks for the action that belonged to the row when it was laid out.
    leftButton_->setTag(o->orderState());
    rigthButton_->setTag(o->orderState());
    // Undoes the hiding that showButtons may have done for an earlier order in a reused row.
    leftButton_->setHidden(false);
    setTop(*speaceView_, bottom(*lableView_));
}

// Showing the row needs an order set before, as it is dereferenced here. The titles come from the
// order's present state while taps use the tag, so this belongs right after setOrder.
void ZOPOrderCell::showButtons(bool shown) {
    buttonView_->setHidden(!shown);
    if (shown) {
        const auto& o = *order();
        const ZOPOrderCellAction left = leftActionFor(o.orderState(), o);
        leftButton_->setHidden(left == ZOPOrderCellAction::None);
        createButton(*leftButton_, titleOf(left), greyButtonColor(), greyButtonColor());
        createButton(*rigthButton_, titleOf(rightActionFor(o.orderState(), o)), theme::priceOrange(),
                     theme::priceOrange());
    }
    placeGap();
}

void ZOPOrderCell::showCodeRow(bool shown) {
    lableView_->setHidden(!shown);
    placeGap();
}

// A hidden row keeps its frame, so the hidden flags decide where the gap goes. With both rows
// unhidden the button row is taken, which gives the same place because the two share top and
// height.
void ZOPOrderCell::placeGap() {
    if (!buttonView_->isHidden()) {
        setTop(*speaceView_, bottom(*buttonView_));
    } else if (!lableView_->isHidden()) {
        setTop(*speaceView_, bottom(*lableView_));
    } else {
        setTop(*speaceView_, bottom(*stateView_));
    }
}

void ZOPOrderCell::leftButton(const ui::Button& sender) {
    if (order()) send(leftActionFor(sender.tag(), *order()));
}

void ZOPOrderCell::rigthButton(const ui::Button& sender) {
    if (order()) send(rightActionFor(sender.tag(), *order()));
}

void ZOPOrderCell::send(ZOPOrderCellAction action) {
    // The locked pointer keeps the delegate alive until the call returns; it is null without an
    // order as well.
    auto delegate = actionDelegate();
    if (!delegate) return;
    // A copy, because order() returns a reference to the row's own member: if the delegate's work
    // gives this row another order, the one being acted on stays alive and unchanged for the rest
    // of the call.
    const std::shared_ptr<ZOPOrder> o = order();
    switch (action) {
        case ZOPOrderCellAction::Pay:
            delegate->orderCellPay(o);
            break;
        case ZOPOrderCellAction::Cancel:
            delegate->orderCellCancel(o);
            break;
        case ZOPOrderCellAction::Steward:
            delegate->orderCellContactSteward(o);
            break;
        case ZOPOrderCellAction::Sign:
            delegate->orderCellSign(o);
            break;
        case ZOPOrderCellAction::Evaluation:
            delegate->orderCellEvaluation(o);
            break;
        case ZOPOrderCellAction::Partner:
            delegate->orderCellContactPartner(o);
            break;
        case ZOPOrderCellAction::Consume:
            delegate->orderCellConsume(o);
            break;
        case ZOPOrderCellAction::Express:
            delegate->ordeCellExpress(o);
            break;
        case ZOPOrderCellAction::None:
            break;
    }
}
