/*
 * Checks two plans worked out from an order: which buttons its bar shows and where, and which rows
 * its list holds, section by section. The tests make an order for a shop and a state, adjust
 * single fields through a callback, and compare the plan returned with the expected one. The bar
 * turns on shop, state and the coupon flag and, while an order is restocking, on its follow-up
 * order. The rows turn on shop and state too, and on fields such as the code, message, refund
 * amount and banner. Each table case makes its own order, so cases cannot affect one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Model/ZOPBanner.h"

#include "app/Orders/ZOPOrderBarPlan.h"
#include "app/Orders/ZOPOrderRowPlan.h"
#include "tests/app/Orders/support/OrderFixtures.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;
using Place = ZOPOrderBarPlan::Place;

// Makes a new order on each call, so the two runs of a case differ in the coupon flag alone. The
// flag is a number in the order: 1 with a coupon, 0 without.
ZOPOrderBarPlan planOf(Shop shop, const std::string& state, bool coupon) {
    return ZOPOrderBarPlan::forOrder(
        *makeOrder(shop, state, [coupon](ZOPOrder& o) { o.shareHongBao = coupon ? 1 : 0; }));
}

// A plan in short: foot place, left place, title, tag (-1: kept), disabled.
struct Expect {
    Place foot;
    Place left;
    std::string title;
    std::int64_t tag;
    bool disabled = false;
};

// The checks are EXPECTs, so one wrong plan reports each part that differs and the remaining cases
// still run.
void expectPlan(const ZOPOrderBarPlan& plan, const Expect& e) {
    EXPECT_EQ(plan.foot, e.foot);
    EXPECT_EQ(plan.left, e.left);
    // A hidden foot shows no title, so what the plan carries there is not compared; the empty
    // titles in the tables are placeholders.
    if (plan.foot != Place::Hidden) EXPECT_EQ(plan.title, e.title);
    // An absent tag is read as -1. The tags expected below run from 1 to 4, so -1 cannot be
    // mistaken for one of them.
    EXPECT_EQ(plan.tag.value_or(-1), e.tag);
    EXPECT_EQ(plan.disabled, e.disabled);
}

TEST(ZOPOrderBarPlan, TheFirstMatchingCaseDecidesTheBar) {
    const Expect none{Place::Hidden, Place::Hidden, "", -1};
    const Expect bigCoupon{Place::Hidden, Place::Whole, "", -1};
    // With a coupon the bar is shared: the coupon button on the left half, the order's own action
    // on the right. Without one, the action takes the whole width.
    const auto split = [](const char* title, std::int64_t tag) {
        return Expect{Place::RightHalf, Place::LeftHalf, title, tag};
    };
    const auto full = [](const char* title, std::int64_t tag) {
        return Expect{Place::Whole, Place::Hidden, title, tag};
    };
    struct Case {
        Shop shop;
        std::string state;
        Expect withCoupon;
        Expect withoutCoupon;
    };
    // Payment takes no notice of the coupon: both columns expect this plan, with the left button
    // hidden. The foot's place is Unchanged, not Whole, so a plan that resized the button of an
    // unpaid order would fail.
    const Expect pay{Place::Unchanged, Place::Hidden, "付款", 4};
    // An appraised order keeps its button as a disabled notice. The plan sets no tag, yet the
    // coupon still splits the bar.
    const Expect appraised{Place::RightHalf, Place::LeftHalf, "已评价", -1, true};
    const Expect appraisedFull{Place::Whole, Place::Hidden, "已评价", -1, true};
    // Shop and state count together: delivering2 gives a flash sale 确认收货 with tag 2 but a to-home
    // order nothing, while refundreq gives to-home tag 1 and a flash sale nothing. Arbitrating
    // gives both a button, with tag 2 and tag 1, and there the coupon does not split the bar.
    const std::vector<Case> cases{
        {Shop::ToHome, "unpay", pay, pay},
        {Shop::FlashSale, "unpay", pay, pay},
        {Shop::FlashSale, "pay", bigCoupon, none},
        {Shop::AtShop, "consume", bigCoupon, none},
        {Shop::FlashSale, "delivering2", split("确认收货", 2), full("确认收货", 2)},
        {Shop::ToHome, "delivering2", none, none},
        {Shop::FlashSale, "arbitrating", full("确认收货", 2), full("确认收货", 2)},
        {Shop::ToHome, "refundreq", full("确认收货", 1), full("确认收货", 1)},
        {Shop::Retailer, "refunddeny", full("确认收货", 1), full("确认收货", 1)},
        {Shop::ToHome, "arbitrating", full("确认收货", 1), full("确认收货", 1)},
        {Shop::FlashSale, "refundreq", none, none},
        {Shop::AtShop, "refunddeny", none, none},
        {Shop::AtShop, "arbitrating", none, none},
        {Shop::ToHome, "delivering", split("确认收货", 1), full("确认收货", 1)},
        {Shop::AtShop, "delivering", none, none},
        {Shop::FlashSale, "delivering", bigCoupon, none},
        {Shop::GroupBuy, "delivered", split("评价", 3), full("评价", 3)},
        {Shop::AtShop, "delivered", split("评价", 3), full("评价", 3)},
        {Shop::ToHome, "userappraised", appraised, appraisedFull},
        {Shop::FlashSale, "cancel", none, none},
        {Shop::ToHome, "refunding", none, none},
        {Shop::ToHome, "refunded", none, none},
        {Shop::ToHome, "lost", none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ordertest::nameOf(c.shop) + "/" + c.state);
        {
            SCOPED_TRACE("with a coupon");
            expectPlan(planOf(c.shop, c.state, true), c.withCoupon);
        }
        {
            SCOPED_TRACE("without a coupon");
            expectPlan(planOf(c.shop, c.state, false), c.withoutCoupon);
        }
    }
}

// A replenishing order takes its bar from the follow-up order's state, while the coupon flag is
// still read from the parent.
TEST(ZOPOrderBarPlan, ARestockingOrderWaitsForItsFollowUp) {
    for (const bool coupon : {true, false}) {
        auto order =
            makeOrder(Shop::FlashSale, "replenishing", [coupon](ZOPOrder& o) { o.shareHongBao = coupon; });
        ordertest::addFollowUp(*order, "delivering2");
        expectPlan(ZOPOrderBarPlan::forOrder(*order),
                   coupon ? Expect{Place::RightHalf, Place::LeftHalf, "确认收货", 2}
                          : Expect{Place::Whole, Place::Hidden, "确认收货", 2});
        // The same parent gets a second follow-up, and the expected plan moves from tag 2 to no
        // action at all, so the one added last must decide.
        ordertest::addFollowUp(*order, "delivering");
        expectPlan(ZOPOrderBarPlan::forOrder(*order), coupon ? Expect{Place::Hidden, Place::Whole, "", -1}
                                                             : Expect{Place::Hidden, Place::Hidden, "", -1});
    }
    // With no follow-up to go by, a restocking order offers nothing.
    expectPlan(ZOPOrderBarPlan::forOrder(*makeOrder(Shop::FlashSale, "replenishing")),
               Expect{Place::Hidden, Place::Hidden, "", -1});
}

using Sections = std::vector<std::vector<std::string>>;

TEST(ZOPOrderRowPlan, TheFirstSectionFollowsTheKindAndState) {
    const std::vector<std::string> place{"ZOPOrderExpressCell", "ZOPOrderDeliverTimeCell"};
    // Takes the head by value, so appending the two shared rows changes its own copy and not the
    // caller's list.
    const auto first = [&place](std::vector<std::string> head) {
        head.insert(head.end(), place.begin(), place.end());
        return head;
    };
    struct Case {
        const char* name;
        Shop shop;
        std::string state;
        std::function<void(ZOPOrder&)> tweak;
        Sections leading;  // the sections before the order block
    };
    // The handed-over flag adds the header row above the state row in delivering2 but not in
    // delivered, so flag and state are both needed. At the shop, a code replaces the header with
    // two sections; clearing it brings the header back, without the express and time rows.
    const std::vector<Case> cases{
        {"at the shop with a code",
         Shop::AtShop,
         "pay",
         nullptr,
         {{"ZOPOrderCodeImageCell"}, {"ZOPOrderCodeCell", "ZOPOrderDeliverTimeCell"}}},
        {"at the shop without a code",
         Shop::AtShop,
         "unpay",
         [](ZOPOrder& o) { o.coupon.clear(); },
         {{"ZOPOrderHeaderCell"}}},
        {"unpaid", Shop::ToHome, "unpay", nullptr, {first({"ZOPOrderHeaderCell"})}},
        {"refund asked", Shop::FlashSale, "refundreq", nullptr, {first({"ZOPOrderHeaderCell"})}},
        {"with the platform", Shop::Retailer, "arbitrating", nullptr, {first({"ZOPOrderHeaderCell"})}},
        {"to-home on its way", Shop::ToHome, "delivering", nullptr, {first({"ZOPOrderTohomeStateCell"})}},
        {"flash sale on its way", Shop::FlashSale, "delivering2", nullptr, {first({"ZOPOrderVUZStateCell"})}},
        {"flash sale handed over",
         Shop::FlashSale,
         "delivering2",
         [](ZOPOrder& o) { o.hasdistribution = 1; },
         {first({"ZOPOrderHeaderCell", "ZOPOrderVUZStateCell"})}},
        {"handed over but delivered",
         Shop::FlashSale,
         "delivered",
         [](ZOPOrder& o) { o.hasdistribution = 1; },
         {first({"ZOPOrderVUZStateCell"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sections = ZOPOrderRowPlan::sectionsFor(*makeOrder(c.shop, c.state, c.tweak));
        Sections expected = c.leading;
        expected.push_back({"ZOPOrderInfoCell"});
        expected.push_back({"ZOPOrderDetailCell"});
        EXPECT_EQ(sections, expected);
    }
    // A message adds its row at the end of the first section, after the delivery time, and opens
    // no section of its own.
    auto messaged = ZOPOrderRowPlan::sectionsFor(
        *makeOrder(Shop::GroupBuy, "pay", [](ZOPOrder& o) { o.order_message = "放门口"; }));
    EXPECT_EQ(messaged.front(), (std::vector<std::string>{"ZOPOrderVUZStateCell", "ZOPOrderExpressCell",
                                                          "ZOPOrderDeliverTimeCell", "ZOPOrderMessageCell"}));
}

TEST(ZOPOrderRowPlan, RefundFollowUpAndBannerAddTheirRows) {
    struct Case {
        const char* refund;
        bool refundRow;
    };
    // The amount is raw text and must be read as a number: "0", "" and "0.00" leave three
    // sections, while "12.5" adds a fourth, placed at index 1, right after the leading one.
    for (const Case& c : std::vector<Case>{{"0", false}, {"", false}, {"0.00", false}, {"12.5", true}}) {
        auto sections = ZOPOrderRowPlan::sectionsFor(
            *makeOrder(Shop::ToHome, "refunded", [&c](ZOPOrder& o) { o.rawRefund_amount = c.refund; }));
        EXPECT_EQ(sections.size(), c.refundRow ? 4u : 3u) << c.refund;
        if (c.refundRow) EXPECT_EQ(sections[1], (std::vector<std::string>{"ZOPOrderRefundPriceCell"}));
    }
    // All three additions at once, to fix their order: the banner joins the first section at its
    // top, then come refund and follow-up as sections of their own, before the info and detail
    // blocks. An empty banner object is enough for the row.
    auto order = makeOrder(Shop::FlashSale, "refunded", [](ZOPOrder& o) {
        o.rawRefund_amount = "3";
        o.payokbanner = std::make_shared<ZOPBanner>();
    });
    ordertest::addFollowUp(*order, "delivering2");
    const Sections sections = ZOPOrderRowPlan::sectionsFor(*order);
    const Sections expected{
        {"ZOPOrderBannerCell", "ZOPOrderHeaderCell", "ZOPOrderExpressCell", "ZOPOrderDeliverTimeCell"},
        {"ZOPOrderRefundPriceCell"},
        {"ZOPOrderReplenishCell"},
        {"ZOPOrderInfoCell"},
        {"ZOPOrderDetailCell"}};
    EXPECT_EQ(sections, expected);
    // The banner also goes before a bar code.
    auto coded =
        makeOrder(Shop::AtShop, "pay", [](ZOPOrder& o) { o.payokbanner = std::make_shared<ZOPBanner>(); });
    EXPECT_EQ(ZOPOrderRowPlan::sectionsFor(*coded).front(),
              (std::vector<std::string>{"ZOPOrderBannerCell", "ZOPOrderCodeImageCell"}));
}

}  // namespace
