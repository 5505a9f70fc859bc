/*
 * Checks which rows the order confirmation shows, and in which section, from a few facts and
 * without opening a screen. The first test compares whole plans with lists written out here; the
 * second asks one plan for places inside and outside it. Both get their plan from forFacts and
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Checkout/ZOPPlaceOrderRowPlan.h"

namespace {

using Row = ZOPPlaceOrderRowPlan::Row;
using Facts = ZOPPlaceOrderRowPlan::Facts;
using Sections = std::vector<std::vector<Row>>;

struct Case {
    const char* name;
    Facts facts;
    Sections sections;
    // The index, from 0, of the section holding Row::Goods: 1 at the shop, where just the delivery
    // mode comes before it, and 3 at home, where mode, address and time do.
    std::int64_t goodsSection;
};

// Facts left out of a case keep their defaults. The second case sets the message and tip facts
// without toHome and expects the same plan as the first, so toHome decides whether the other two
// count.
TEST(PlaceOrderRowPlan, RowsFollowTheDeliveryTheShopAndTheTip) {
    const std::vector<Case> cases = {
        {"used at the shop",
         {},
         {{Row::DeliveryMode}, {Row::Goods, Row::Subtotal}, {Row::PayMethod, Row::PayMethod}, {Row::Coupon}},
         1},
        {"used at the shop: no note, no tip, no fee whatever the shop and cart",
         {.toHome = false, .takesMessage = true, .showsDeliveryTip = true},
         {{Row::DeliveryMode}, {Row::Goods, Row::Subtotal}, {Row::PayMethod, Row::PayMethod}, {Row::Coupon}},
         1},
        {"delivered by a flash sale or the partner store: no note",
         {.toHome = true},
         {{Row::DeliveryMode},
          {Row::Address},
          {Row::DeliveryTime},
          {Row::Goods, Row::Subtotal},
          {Row::PayMethod, Row::PayMethod},
          {Row::DeliveryFee, Row::Coupon}},
         3},
        {"delivered by an ordinary shop with the tip",
         {.toHome = true, .takesMessage = true, .showsDeliveryTip = true},
         {{Row::DeliveryMode},
          {Row::Address},
          {Row::DeliveryTime, Row::Message},
          {Row::Goods, Row::Subtotal, Row::DeliveryTip},
          {Row::PayMethod, Row::PayMethod},
          {Row::DeliveryFee, Row::Coupon}},
         3},
    };
    for (const Case& c : cases) {
        const ZOPPlaceOrderRowPlan plan = ZOPPlaceOrderRowPlan::forFacts(c.facts);
        EXPECT_EQ(plan.sections, c.sections) << c.name;
        EXPECT_EQ(plan.goodsSection, c.goodsSection) << c.name;
    }
}

TEST(PlaceOrderRowPlan, PlacesOutsideThePlanHoldNoRow) {
    // Home delivery without a message gives six sections, 0 to 5, so section 6 is one past the
    // end. Section 2 holds the delivery time alone, so its row 1 is past the end too.
    const ZOPPlaceOrderRowPlan plan = ZOPPlaceOrderRowPlan::forFacts({.toHome = true});
    EXPECT_EQ(plan.rowAt(2, 0), Row::DeliveryTime);
    EXPECT_EQ(plan.rowAt(2, 1), Row::None);
    EXPECT_EQ(plan.rowAt(6, 0), Row::None);
    EXPECT_EQ(plan.rowAt(-1, 0), Row::None);
    EXPECT_EQ(plan.rowAt(0, -1), Row::None);
    EXPECT_EQ(plan.rowCount(6), 0);
    EXPECT_EQ(plan.rowCount(3), 2);
}

}  // namespace
