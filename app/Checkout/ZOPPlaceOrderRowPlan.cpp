/*
 * Turns three facts about an order into row kinds listed by section, and answers lookups by index,
 * so that counts, heights, cells and taps can all be decided from one plan.
 */
#include "app/Checkout/ZOPPlaceOrderRowPlan.h"

ZOPPlaceOrderRowPlan ZOPPlaceOrderRowPlan::forFacts(const Facts& facts) {
    using enum Row;
    ZOPPlaceOrderRowPlan plan;
    plan.sections.push_back({DeliveryMode});
    if (facts.toHome) {
        plan.sections.push_back({Address});
        plan.sections.push_back(facts.takesMessage ? std::vector<Row>{DeliveryTime, Message}
                                                   : std::vector<Row>{DeliveryTime});
    }
    // Read before the goods are appended, so it is their index: 3 after mode, address and time, or
    // 1 when the order is used at the shop.
    plan.goodsSection = static_cast<std::int64_t>(plan.sections.size());
    plan.sections.push_back(facts.toHome && facts.showsDeliveryTip
                                ? std::vector<Row>{Goods, Subtotal, DeliveryTip}
                                : std::vector<Row>{Goods, Subtotal});
    plan.sections.push_back({PayMethod, PayMethod});
    plan.sections.push_back(facts.toHome ? std::vector<Row>{DeliveryFee, Coupon} : std::vector<Row>{Coupon});
    return plan;
}

ZOPPlaceOrderRowPlan::Row ZOPPlaceOrderRowPlan::rowAt(std::int64_t section, std::int64_t row) const {
    // rowCount gives 0 for a section outside the plan, so this single test covers both indexes
    // before the unchecked access below.
    if (row < 0 || row >= rowCount(section)) return Row::None;
    return sections[static_cast<std::size_t>(section)][static_cast<std::size_t>(row)];
}

std::int64_t ZOPPlaceOrderRowPlan::rowCount(std::int64_t section) const {
    if (section < 0 || section >= static_cast<std::int64_t>(sections.size())) return 0;
    return static_cast<std::int64_t>(sections[static_cast<std::size_t>(section)].size());
}
