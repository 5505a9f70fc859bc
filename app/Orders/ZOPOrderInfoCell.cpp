/*
 * Lays out the main order block from top to bottom and turns its taps into delegate calls. The
 * constructor builds the lasting views; `setOrder` refills them, stacking the item lines, the
 * money rows that apply and the button bar by a running `y`. `heightFor` adds up the same parts
 * without a cell, so a change to one has to be made in the other. Taps need both the weakly held
 * delegate and the order kept by the base, and do nothing when either is absent.
 */
#include "app/Orders/ZOPOrderInfoCell.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderBaseCellDelegate.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

namespace {

// 12 above the buttons and 36 of button leave 11 below in the 59 of `kBarHeight`.
constexpr double kButtonTop = 12;
constexpr double kButtonHeight = 36;

double screenWidth() {
    return ui::Screen::bounds().width();
}

// The size has to be the one the measured label was given, or the widths below do not fit its
// text.
double textWidth(const std::string& text, double size) {
    return text.empty() ? 0 : theme::font(size).widthOfText(text);
}

// The frames of `count` buttons across the bar: one full width, or equal widths 10 points apart.
std::vector<ui::Rect> buttonFrames(std::size_t count) {
    const double w = screenWidth();
    // Leaves before the division by the count.
    if (count == 0) return {};
    const double n = static_cast<double>(count);
    // The buttons share what n + 1 gaps of 10 leave over. At 375 points two buttons get (375 - 30)
    // / 2 = 172.5 each, at x 10 and 192.5, and the last one ends at 365.
    const double width = (w - 10 * (n + 1)) / n;
    std::vector<ui::Rect> frames;
    for (std::size_t i = 0; i < count; ++i) {
        frames.emplace_back(10 + (width + 10) * static_cast<double>(i), kButtonTop, width, kButtonHeight);
    }
    return frames;
}

}  // namespace

ZOPOrderInfoCell::ZOPOrderInfoCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    const double w = screenWidth();
    const ui::Color grey = theme::darkText();
    const ui::Color hairline = theme::hairline();

    shopNameBtn_ = std::make_shared<ui::Button>(ui::Rect(0, 0, w - 10, kHeaderHeight));
    // The handler holds a plain `this`, so the button must not be tapped after the cell has gone.
    shopNameBtn_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { showPartnerOrVUZ(); });
    contentView().addSubview(shopNameBtn_);
    const ui::Image arrow = ui::Image::named(kArrowImage);
    accessory_ = std::make_shared<ui::ImageView>(arrow);
    // Arrow and name are children of the button, so their positions count from the button's left
    // edge.
    shopNameBtn_->addSubview(accessory_);
    shopNameL_ = rq_labelWithFrame(ui::Rect(10, 0, 0, kHeaderHeight), theme::font(14), grey);
    shopNameBtn_->addSubview(shopNameL_);

    // Overlaps the shop button at its full width; `createShopNameLabeleWithOrder` narrows that
    // button when this one shows.
    complaintBtn_ = std::make_shared<ui::Button>(ui::Rect(w - 60, 0, 60, kHeaderHeight));
    complaintBtn_->addTarget(this, ui::TouchUpInside, [this](ui::Control&) { complaintShop(); });
    complaintBtn_->setImage(ui::Image::named(kComplaintImage));
    complaintBtn_->titleLabel().setFont(theme::font(12));
    complaintBtn_->setTitleColor(theme::greyText());
    complaintBtn_->setTitleColor(theme::greyText(), ui::Disabled);
    complaintBtn_->setTitle(kComplaintTitle);
    // The disabled state marks an order already complained about, and brings its own title.
    complaintBtn_->setTitle(kComplainedTitle, ui::Disabled);
    auto divider = lineWithHeight(36, hairline);
    setTop(*divider, 10);
    complaintBtn_->addSubview(divider);
    contentView().addSubview(complaintBtn_);

    // The height stays 0 until `setOrder` knows the item lines.
    teamViews_ = std::make_shared<ZOPShopCarOrderTableTeamsView>(ui::Rect(0, kHeaderHeight, w, 0));
    contentView().addSubview(teamViews_);
    auto topLine = lineWithWidth(w, hairline);
    setTop(*topLine, kHeaderHeight);
    contentView().addSubview(topLine);

    // The money rows and the bar all start at the header's foot; `setOrder` moves them to their
    // places.
    peisongfeiView_ = moneyRow(texts::deliveryFee, grey, grey, true, peisongfeiL_);
    hongbaoView_ =
        moneyRow(texts::redEnvelopeDeduction, theme::priceOrange(), theme::priceOrange(), true, hongbaoL_);
    // Has no line of its own, as the bar that follows draws a hairline along its top.
    priceView_ = moneyRow(kPaidTitle, grey, theme::priceOrange(), false, priceL_);
    bottomView_ = std::make_shared<ui::View>(ui::Rect(0, kHeaderHeight, w, kBarHeight));
    contentView().addSubview(bottomView_);
}

std::shared_ptr<ui::View> ZOPOrderInfoCell::moneyRow(const char* title, const ui::Color& left,
                                                     const ui::Color& right, bool showLine,
                                                     std::shared_ptr<ui::Label>& amount) {
    const double w = screenWidth();
    auto row = std::make_shared<ui::View>(ui::Rect(0, kHeaderHeight, w, kMoneyRowHeight));
    auto titleL = rq_labelWithFrame(ui::Rect(10, 8, 100, 16), theme::font(14), left);
    titleL->setText(title);
    row->addSubview(titleL);
    // The label goes back through the reference, so the caller's field can refill it later. It
    // ends 10 points from the right edge, as the title starts 10 from the left.
    amount = rq_labelWithFrame(ui::Rect(w - 100, 8, 90, 16), theme::priceFont(15), right, 2);
    row->addSubview(amount);
    if (showLine) {
        auto line = lineWithWidth(w - 10, theme::hairline());
        // Rests the line on the row's bottom edge, whatever its thickness.
        line->setFrame(
            ui::Rect(10, kMoneyRowHeight - line->frame().height(), w - 10, line->frame().height()));
        row->addSubview(line);
    }
    ui::setAccessibilityTraits(*row, ui::AccessibilityTraitSummaryElement);
    contentView().addSubview(row);
    return row;
}

std::string ZOPOrderInfoCell::couponText(const ZOPOrder& order) {
    // The minus sign is fixed text, so the amount has to be positive; `setOrder` shows the row
    // only when it is above zero.
    return "-¥" + moneyFloat(leadingDoubleValue(order.hongbao_amount));
}

std::string ZOPOrderInfoCell::feeText(const ZOPOrder& order) {
    // The parsed number only decides between a fee and none. A fee of "5.00" is then shown as the
    // string stands, after the yuan sign.
    if (leadingDoubleValue(order.delivery_fee) > 0) return texts::yuan + order.delivery_fee;
    return texts::free;
}

std::string ZOPOrderInfoCell::paidText(const ZOPOrder& order) {
    return order.priceWithSign();
}

void ZOPOrderInfoCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    ZOPOrderDetailBaseCell::setOrder(order);
    const ZOPOrderKind kind = ZOPOrderKind::of(*order);
    // Set ahead of the order, so the item lines have the flag when they receive it.
    teamViews_->setLastNotShowLine(kind.followUp);
    teamViews_->setOrder(order);
    setHeight(*teamViews_, ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(*order));
    // A reused cell may still show rows of the order before, so all three are hidden and `place`
    // brings back the ones needed.
    for (const auto& row : {hongbaoView_, peisongfeiView_, priceView_}) row->setHidden(true);
    double y = bottom(*teamViews_);
    // A money row shows its amount under its title, and is read as both in the keyboard's turn.
    const auto place = [&y](ui::View& row, const char* title, ui::Label& amount, const std::string& text) {
        amount.setText(text);
        ui::setAccessibilityLabel(row, std::string(title) + " " + text);
        setTop(row, y);
        row.setHidden(false);
        y += kMoneyRowHeight;
    };
    // A follow-up order shows no money rows, so its bar comes straight after the item lines.
    if (!kind.followUp) {
        if (leadingDoubleValue(order->hongbao_amount) > 0)
            place(*hongbaoView_, texts::redEnvelopeDeduction, *hongbaoL_, couponText(*order));
        if (kind.toHome) place(*peisongfeiView_, texts::deliveryFee, *peisongfeiL_, feeText(*order));
        place(*priceView_, kPaidTitle, *priceL_, paidText(*order));
    }
    setTop(*bottomView_, y);
    createShopNameLabeleWithOrder(*order);
    creatBottomViewButtonsWithOrder(*order);
}

void ZOPOrderInfoCell::setDelegate(std::weak_ptr<ZOPOrderBaseCellDelegate> delegate) {
    // The base gets its copy first, because the parameter is given away by the move that follows.
    ZOPOrderDetailBaseCell::setDelegate(delegate);
    teamViews_->setDelegate(std::move(delegate));
}

void ZOPOrderInfoCell::createShopNameLabeleWithOrder(const ZOPOrder& order) {
    const double w = screenWidth();
    // Comes before the title is measured below, since the enabled state decides which title
    // `currentTitle` returns.
    complaintBtn_->setEnabled(order.user_complain_time < 1);
    complaintBtn_->setHidden(true);
    const double arrowWidth = accessory_->frame().width();
    // Restores the full width, which an earlier order with a complaint button may have reduced.
    setWidth(*shopNameBtn_, w - 10);
    const auto placeArrow = [this](double x) {
        ui::Rect frame = accessory_->frame();
        frame.origin = ui::Point(x, (kHeaderHeight - frame.height()) / 2);
        accessory_->setFrame(frame);
    };
    placeArrow(shopNameBtn_->frame().width() - arrowWidth);
    // The name starts at 10, so this width ends it exactly where the arrow begins.
    setWidth(*shopNameL_, shopNameBtn_->frame().width() - arrowWidth - 10);

    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    if (kind.flashSale) {
        shopNameL_->setText(kind.groupBuy ? kGroupBuyTitle : texts::flashSaleToHome);
    } else {
        shopNameL_->setText(order.partner ? order.partner->title : std::string());
        // Complaints are offered on paid orders of ordinary shops only, not on flash sales or an
        // outside retailer's orders.
        if (order.pay_time >= 1 && !kind.outsideRetailer) {
            complaintBtn_->setHidden(false);
            // Ends 10 points short of the complaint button, which starts at `w - 60`.
            setWidth(*shopNameBtn_, w - 70);
            const double room = shopNameBtn_->frame().width() - arrowWidth - 10;
            // At 375 points, with an arrow 8 wide, the room is 305 - 8 - 10 = 287. A name 100 wide
            // ends at 110 and the arrow follows at 116; a name wider than the room is held to 287.
            setWidth(*shopNameL_, std::min(textWidth(shopNameL_->text(), 14), room));
            placeArrow(right(*shopNameL_) + 6);
        }
    }
    // The icon over the title.
    const double height = complaintBtn_->frame().height();
    const double titleWidth = textWidth(complaintBtn_->currentTitle(), 12);
    const double imageWidth = complaintBtn_->currentImage().size().width;
    // At a height of 56 the icon gets 14 points of inset below and the title 28 above. The
    // negative side insets take back the width of the other part, so that both are centred.
    complaintBtn_->setImageEdgeInsets(ui::EdgeInsets(0, 0, 0.25 * height, -titleWidth));
    complaintBtn_->setTitleEdgeInsets(ui::EdgeInsets(0.5 * height, -imageWidth, 0, 0));
}

void ZOPOrderInfoCell::creatBottomViewButtonsWithOrder(const ZOPOrder& order) {
    // The bar is rebuilt for each order; without this a reused cell would pile new buttons on the
    // old ones.
    removeAllSubviews(*bottomView_);
    buttons_.clear();
    bottomView_->addSubview(lineWithWidth(screenWidth(), theme::hairline()));
    bottomView_->setHidden(false);
    if (ZOPOrderInfoButtons::barHidden(order)) {
        // `buttons_` stays empty here, and `heightFor` leaves the bar's height out by the same
        // test.
        bottomView_->setHidden(true);
        return;
    }
    const auto actions = ZOPOrderInfoButtons::actionsFor(order);
    const auto frames = buttonFrames(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        auto button = createBtnWithFrame(frames[i], actions[i]);
        bottomView_->addSubview(button);
        buttons_.push_back(button);
    }
}

std::shared_ptr<ui::Button> ZOPOrderInfoCell::createBtnWithFrame(const ui::Rect& frame,
                                                                 ZOPOrderAction action) {
    auto button = std::make_shared<ui::Button>(frame);
    button->layer().setBorderWidth(0.5);
    button->layer().setBorderColor(theme::lightGreyText());
    button->layer().setCornerRadius(5);
    button->setClipsToBounds(true);
    button->titleLabel().setFont(theme::font(14));
    button->setTitleColor(theme::darkText());
    button->setTitle(std::string(ZOPOrderInfoButtons::titleOf(action)));
    // The action is copied into the handler, so the button needs no tag or index to be recognised.
    button->addTarget(this, ui::TouchUpInside, [this, action](ui::Control&) { perform(action); });
    return button;
}

void ZOPOrderInfoCell::perform(ZOPOrderAction action) {
    // The locked pointer keeps the listener alive during the call.
    const auto listener = delegate().lock();
    const auto& shown = order();
    if (!listener || !shown) return;
    switch (action) {
        case ZOPOrderAction::ContactService:
            listener->orderCellContactService(*shown);
            break;
        case ZOPOrderAction::ContactPartner:
            listener->orderCellContactPartner(*shown);
            break;
        case ZOPOrderAction::ContactSteward:
            listener->orderCellContactSteward(*shown);
            break;
        case ZOPOrderAction::Refund:
            listener->orderCellRefund(*shown);
            break;
        case ZOPOrderAction::AfterSale:
            listener->orderCellAfterSale(*shown);
            break;
        case ZOPOrderAction::Intervention:
            listener->orderCellIntervention(*shown);
            break;
        case ZOPOrderAction::Express:
            listener->orderCellExpress(*shown);
            break;
    }
}

void ZOPOrderInfoCell::showPartnerOrVUZ() {
    const auto listener = delegate().lock();
    const auto& shown = order();
    if (!listener || !shown) return;
    // The same test as `ZOPOrderKind::flashSale`, so the tap agrees with the title in the header.
    if (shown->vuz != 0) {
        listener->orderCellShowVUZ(*shown);
    } else {
        listener->orderCellShowPartner(*shown);
    }
}

void ZOPOrderInfoCell::complaintShop() {
    const auto listener = delegate().lock();
    if (listener && order()) listener->orderCellComplaintShop(*order());
}

double ZOPOrderInfoCell::heightFor(const ZOPOrder& order) {
    double height = kHeaderHeight + ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(order);
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    if (!kind.followUp) {
        // The price row, which every order but a follow-up has.
        height += kMoneyRowHeight;
        if (kind.toHome) height += kMoneyRowHeight;
        if (leadingDoubleValue(order.hongbao_amount) > 0) height += kMoneyRowHeight;
    }
    if (!ZOPOrderInfoButtons::barHidden(order)) height += kBarHeight;
    return height;
}

double ZOPOrderInfoCell::RQCellHeightWithModel(const std::any& model) {
    const ZOPOrder* order = orderIn(model);
    // A model without an order still gets a height, the header and the bar: 56 + 59 = 115.
    return order ? heightFor(*order) : kHeaderHeight + kBarHeight;
}
