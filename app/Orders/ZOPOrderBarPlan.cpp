/*
 * Turns an order's state and kind into a description of the bottom bar, without touching a view.
 * forOrder() tests the cases from top to bottom and returns at the first match; footed() and
 * couponOnly() build the recurring layouts. Both buttons start hidden, so a case names only what
 * it shows.
 */
#include "app/Orders/ZOPOrderBarPlan.h"

#include "app/Foundation/ZOPTexts.h"
#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"

namespace {

using Place = ZOPOrderBarPlan::Place;

// `foot` with a title, split beside the coupon button when the order shares one, else across the bar.
ZOPOrderBarPlan footed(const char* title, std::optional<std::int64_t> tag, bool coupon) {
    ZOPOrderBarPlan plan;
    plan.title = title;
    plan.tag = tag;
    plan.foot = coupon ? Place::RightHalf : Place::Whole;
    plan.left = coupon ? Place::LeftHalf : Place::Hidden;
    return plan;
}

// Only the coupon button, across the bar, when the order shares one.
ZOPOrderBarPlan couponOnly(bool coupon) {
    ZOPOrderBarPlan plan;
    plan.left = coupon ? Place::Whole : Place::Hidden;
    return plan;
}

}  // namespace

ZOPOrderBarPlan ZOPOrderBarPlan::forOrder(const ZOPOrder& order) {
    const ZOPOrderKind kind = ZOPOrderKind::of(order);
    const std::int64_t state = order.orderState();
    const bool coupon = order.shareHongBao != 0;
    // An unpaid order leaves the coupon button hidden, even when the order shares one.
    if (state == kOrderUnpay) {
        ZOPOrderBarPlan plan;
        plan.foot = Place::Unchanged;
        plan.title = texts::pay;
        plan.tag = kPay;
        return plan;
    }
    if (state == kOrderPay || state == kOrderConsume) return couponOnly(coupon);
    if (state == kOrderDelivering2 && kind.flashSale)
        return footed(texts::confirmReceipt, kConfirmFlashSale, coupon);
    // Arbitration passes false for the coupon here and in the next case, so the confirm button
    // takes the whole bar even if the order shares one.
    if (state == kOrderArbitrating && kind.flashSale)
        return footed(texts::confirmReceipt, kConfirmFlashSale, false);
    if ((state == kOrderRefundreq || state == kOrderRefunddeny || state == kOrderArbitrating) &&
        !kind.flashSale && kind.toHome) {
        return footed(texts::confirmReceipt, kConfirmToHome, false);
    }
    if (state == kOrderDelivering && !kind.flashSale && kind.toHome) {
        return footed(texts::confirmReceipt, kConfirmToHome, coupon);
    }
    // Without a coupon this falls through to the empty plan at the end, the same result
    // couponOnly(false) would give.
    if (state == kOrderDelivering && kind.flashSale && coupon) return couponOnly(true);
    if (state == kOrderDelivered) return footed(texts::appraise, kAppraise, coupon);
    if (state == kOrderUserappraised) {
        // With a coupon the disabled title sits in the right half and the share button in the
        // left; without one it spans the bar.
        ZOPOrderBarPlan plan = footed(texts::appraised, std::nullopt, coupon);
        plan.disabled = true;
        return plan;
    }
    if (state == kOrderReplenishing) {
        // The follow-up order's state decides here, not this order's. If there is none, or it is
        // in another state, only the coupon button can appear.
        const auto followUp = order.replenish_order();
        if (followUp && followUp->orderState() == kOrderDelivering2) {
            return footed(texts::confirmReceipt, kConfirmFlashSale, coupon);
        }
        return couponOnly(coupon);
    }
    // States without a case, and kinds their case leaves out, get the default plan: both buttons
    // hidden, no title, no tag.
    return {};
}
