/*
 * Turns an order into the list of sections the detail shows, each a list of row class names from
 * top to bottom. Where the order is consumed decides the opening sections; the refund and
 * follow-up sections come after them when they apply, and the info and detail sections close the
 * plan. The banner is handled last because it joins whichever section came out first.
 */
#include "app/Orders/ZOPOrderRowPlan.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPOrderCodeCell.h"
#include "app/Orders/ZOPOrderCodeImageCell.h"
#include "app/Orders/ZOPOrderDeliverTimeCell.h"
#include "app/Orders/ZOPOrderDetailCell.h"
#include "app/Orders/ZOPOrderExpressCell.h"
#include "app/Orders/ZOPOrderHeaderCell.h"
#include "app/Orders/ZOPOrderInfoCell.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPOrderMessageCell.h"
#include "app/Orders/ZOPOrderRefundPriceCell.h"
#include "app/Orders/ZOPOrderReplenishCell.h"
#include "app/Orders/ZOPOrderTohomeStateCell.h"
#include "app/Orders/ZOPOrderVUZStateCell.h"

namespace {

// States told by the sentence rather than by the progress row.
bool toldBySentence(std::int64_t state) {
    switch (state) {
        case kOrderUnpay:
        case kOrderCancel:
        case kOrderRefundreq:
        case kOrderRefunddeny:
        case kOrderRefunding:
        case kOrderRefunded:
        case kOrderArbitrating:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<std::vector<std::string>> ZOPOrderRowPlan::sectionsFor(const ZOPOrder& order) {
    std::vector<std::vector<std::string>> sections;
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    const std::int64_t state = order.orderState();
    // A shop order with a coupon opens with two sections, the code image and then the code with
    // the time; without one it has just the header row.
    if (kind.atShop) {
        if (!order.coupon.empty()) {
            sections.push_back({ZOPOrderCodeImageCell::kClassName});
            sections.push_back({ZOPOrderCodeCell::kClassName, ZOPOrderDeliverTimeCell::kClassName});
        } else {
            sections.push_back({ZOPOrderHeaderCell::kClassName});
        }
    } else {
        std::vector<std::string> first;
        if (toldBySentence(state)) {
            first.push_back(ZOPOrderHeaderCell::kClassName);
        } else if (kind.flashSale) {
            // A flash-sale order with distribution in delivering2 shows the sentence and the
            // progress row together; in the other states that reach this branch the progress row
            // stands alone.
            if (order.hasdistribution != 0 && state == kOrderDelivering2)
                first.push_back(ZOPOrderHeaderCell::kClassName);
            first.push_back(ZOPOrderVUZStateCell::kClassName);
        } else {
            first.push_back(ZOPOrderTohomeStateCell::kClassName);
        }
        first.push_back(ZOPOrderExpressCell::kClassName);
        first.push_back(ZOPOrderDeliverTimeCell::kClassName);
        if (!order.order_message.empty()) first.push_back(ZOPOrderMessageCell::kClassName);
        sections.push_back(std::move(first));
    }
    // An amount of zero adds no section.
    if (leadingDoubleValue(order.rawRefund_amount) > 0)
        sections.push_back({ZOPOrderRefundPriceCell::kClassName});
    if (order.replenish_order()) sections.push_back({ZOPOrderReplenishCell::kClassName});
    sections.push_back({ZOPOrderInfoCell::kClassName});
    sections.push_back({ZOPOrderDetailCell::kClassName});
    // Both branches above add at least one section, so front() exists. A coupon order with a
    // banner and neither refund nor follow-up gives {banner, code image}, {code, time}, {info},
    // {detail}.
    if (order.payokbanner) sections.front().insert(sections.front().begin(), ZOPOrderBannerCell::kClassName);
    return sections;
}
