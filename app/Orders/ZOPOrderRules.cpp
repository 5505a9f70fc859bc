/*
 * Answers questions about an order from its fields and state, without changing it. The two receipt
 * rules need opposite values of the order's vuz, so at most one of them holds for an order.
 */
#include "app/Orders/ZOPOrderRules.h"

#include "app/Model/ZOPOrder.h"
#include "app/Orders/ZOPOrderKind.h"
#include "platform/services/Analytics.h"

bool ZOPOrderRules::signsVUZ(const ZOPOrder& order) {
    if (order.vuz == 0) return false;
    const std::int64_t state = order.orderState();
    if (state == kOrderDelivering2 || state == kOrderArbitrating) return true;
    const auto followUp = order.replenish_order();
    // Reached when the order's own state does not allow signing; the follow-up order can still
    // allow it.
    return followUp && followUp->orderState() == kOrderDelivering2;
}

bool ZOPOrderRules::signsToHome(const ZOPOrder& order) {
    if (order.vuz != 0 || order.tohome() != "Y") return false;
    const std::int64_t state = order.orderState();
    return state == kOrderDelivering || state == kOrderRefundreq || state == kOrderRefunddeny ||
           state == kOrderArbitrating;
}

std::optional<std::string> ZOPOrderRules::logisticsURL(const ZOPOrder& order) {
    if (!order.partner) return std::nullopt;
    const char* parameter = nullptr;
    // A partner with vuz set never falls through to the retailer check, so without express it gets
    // no address.
    if (order.partner->vuz != 0) {
        if (order.is_express == 1) parameter = kFlashSaleLogisticsParameter;
    } else if (order.partner->partner_type == 1) {
        parameter = kRetailerLogisticsParameter;
    }
    if (!parameter) return std::nullopt;
    return services::Analytics::shared().configParams(parameter) + std::to_string(order.id);
}
