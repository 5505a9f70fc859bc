/*
 * Maps an order to the buttons it offers: `ZOPOrderKind` picks one of two tables, flash sale or
 * ordinary shop, and the order's state picks the entry in it. A state that a table does not name
 * gives an empty list. An empty list alone does not remove the bar; `barHidden` answers that
 * separately.
 */
#include "app/Orders/ZOPOrderInfoButtons.h"

#include "app/Foundation/ZOPTexts.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"

namespace {

using enum ZOPOrderAction;

std::vector<ZOPOrderAction> flashSaleActions(const ZOPOrder& order, const ZOPOrderKind& kind) {
    // The last button depends on the delivery: the logistics for a courier order, the steward for
    // any other.
    const ZOPOrderAction logistics = kind.byCourier ? Express : ContactSteward;
    switch (order.orderState()) {
        case kOrderUnpay:
        case kOrderDelivering:
        case kOrderCancel:
        case kOrderRefunding:
        case kOrderRefunded:
            return {ContactService};
        case kOrderPay:
            // A follow-up order gets no refund button here and no after-sale button in
            // `kOrderDelivering2`.
            if (kind.followUp) return {ContactService};
            return {Refund, ContactService};
        case kOrderDelivering2:
            if (kind.followUp) return {ContactService, logistics};
            return {AfterSale, ContactService, logistics};
        case kOrderDelivered:
        case kOrderUserappraised:
        case kOrderArbitrating:
        case kOrderReplenishing:
            return {ContactService, logistics};
        default:
            return {};
    }
}

std::vector<ZOPOrderAction> shopActions(const ZOPOrder& order, const ZOPOrderKind& kind) {
    const bool retailer = kind.outsideRetailer;
    switch (order.orderState()) {
        case kOrderUnpay:
        case kOrderConsume:
        case kOrderCancel:
            // These three states are the ones `barHidden` tests. Change them together, or an
            // outside retailer's order shows an empty bar or loses its buttons.
            if (retailer) return {};
            return {ContactPartner};
        case kOrderPay:
        case kOrderDelivering:
            if (!retailer) return {Refund, ContactPartner};
            if (order.delivering2_time >= 1) return {Refund, Express};
            return {Express};
        case kOrderDelivered:
        case kOrderRefundreq:
        case kOrderRefunding:
        case kOrderRefunded:
        case kOrderUserappraised:
        case kOrderArbitrating:
            return {retailer ? Express : ContactPartner};
        case kOrderRefunddeny:
            // The one state that offers the intervention, ahead of the button the neighbouring
            // states show alone.
            return {Intervention, retailer ? Express : ContactPartner};
        default:
            return {};
    }
}

}  // namespace

const char* ZOPOrderInfoButtons::titleOf(ZOPOrderAction action) {
    switch (action) {
        case ContactService:
            return "联系客服";
        case ContactPartner:
            return texts::contactShop;
        case ContactSteward:
            return texts::contactSteward;
        case Refund:
            return texts::askRefund;
        case AfterSale:
            return texts::askAfterSale;
        case Intervention:
            return "客服介入";
        case Express:
            return texts::seeLogistics;
    }
    // Reached only by a value outside the enumerators; with no default case the compiler can warn
    // about an action without a title.
    return "";
}

std::vector<ZOPOrderAction> ZOPOrderInfoButtons::actionsFor(const ZOPOrder& order) {
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    return kind.flashSale ? flashSaleActions(order, kind) : shopActions(order, kind);
}

bool ZOPOrderInfoButtons::barHidden(const ZOPOrder& order) {
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    const std::int64_t state = order.orderState();
    // `actionsFor` tests `flashSale` first, so a flash-sale order keeps its bar whatever its
    // shop's type.
    return !kind.flashSale && kind.outsideRetailer &&
           (state == kOrderUnpay || state == kOrderConsume || state == kOrderCancel);
}
