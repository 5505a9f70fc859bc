/*
 * Lays out an order row for door delivery beneath a stripe fixed at construction. The static
 * predicates choose the buttons and the courier mark from the order alone. The height calculation
 * and setOrder both consult showsButtons, so the room reserved matches what is shown. setOrder
 * then stacks the item lines, the state row and the bottom row from the top down.
 */
#include "app/Orders/ZOPToHomeOrderCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/ui/views/Screen.h"

ZOPToHomeOrderCell::ZOPToHomeOrderCell(Style style, std::string reuseIdentifier)
    : ZOPOrderCell(style, std::move(reuseIdentifier)) {
    const double w = ui::Screen::bounds().width();
    boderImage_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, w, kStripeHeight));
    boderImage_->setImage(ui::Image::named("icon_email_head"));
    contentView().addSubview(boderImage_);
    markImage_ = std::make_shared<ui::ImageView>(ui::Rect(w - 30, 0, 30, 30));
    contentView().addSubview(markImage_);
}

// Flash-sale orders lose the buttons in the second group of states but keep them in the first.
bool ZOPToHomeOrderCell::showsButtons(const ZOPOrder& order) {
    switch (order.orderState()) {
        case kOrderUnpay:
        case kOrderDelivering2:
        case kOrderDelivered:
        case kOrderArbitrating:
            return true;
        case kOrderDelivering:
        case kOrderRefundreq:
        case kOrderRefunddeny:
            return !ZOPOrderKind::of(order).flashSale;
        default:
            return false;
    }
}

bool ZOPToHomeOrderCell::showsCourierMark(const ZOPOrder& order) {
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    return kind.flashSale ? order.is_express == 1 : kind.outsideRetailer;
}

// kLinesTop is counted here because setOrder starts the item lines that far down: 3 for the stripe
// plus 5 of space.
double ZOPToHomeOrderCell::RQCellHeightWithModel(const ZOPOrder& order) {
    return ZOPShopCarOrderTableTeamsView::RQCellHeightWithModel(order) + kLinesTop + kStateHeight +
           (showsButtons(order) ? kRowHeight : 0) + kGapHeight;
}

void ZOPToHomeOrderCell::setOrder(std::shared_ptr<ZOPOrder> order) {
    // The argument is moved away here, so the rest reads the order back from the base.
    ZOPOrderCell::setOrder(std::move(order));
    const auto& o = this->order();
    if (!o) return;
    // Order matters: each top is taken from the bottom of the view placed just before it.
    setTop(teamViews(), kLinesTop);
    setTop(stateView(), bottom(teamViews()));
    setTop(buttonView(), bottom(stateView()));
    setTop(lableView(), bottom(stateView()));
    const bool marked = showsCourierMark(*o);
    markImage_->setHidden(!marked);
    markImage_->setImage(marked ? ui::Image::named("order_express") : ui::Image());
    lableView().setHidden(true);
    showButtons(showsButtons(*o));
}
