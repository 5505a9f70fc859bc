/*
 * Covers what an order derives from its raw server fields: state code, short and long texts,
 * delivery flag, printed number and follow-up order. A table drives the texts, because the same
 * state word reads differently by sale kind, delivery, time and refund reason. Other tests cover
 * the side effects: reading the follow-up order changes it, and setting the state posts a
 * notification. Mapping is checked in both directions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Model/ZOPOrder.h"
#include "platform/core/NotificationCenter.h"

namespace {

// One row holds the raw fields that influence the texts, then the expected code, short text and
// long text.
struct StateCase {
    const char* state;
    std::int64_t vuz;
    const char* tohome;
    std::int64_t delivering2Time;
    std::int64_t hasdistribution;
    const char* refundReason;
    std::int64_t code;
    const char* shortText;
    const char* longText;
};

// The code depends on the state word alone; the other inputs only choose between texts. For
// "delivering" with vuz 0, a non-zero delivering2Time turns 已接单 into 已服务, while with vuz 1 it has
// no effect. hasdistribution changes just the long text of "delivering2". Refund reasons are
// matched whole, so "partners" gets the general text and not that of "partner". State words are
// case-sensitive, and unknown or empty ones give 14.
const StateCase kStates[] = {
    {"unpay", 0, "N", 0, 0, "", 0, "待付款", "待付款"},
    {"pay", 0, "N", 0, 0, "", 1, "未消费", "未消费，请向商户出示该码，换取对应的商品"},
    {"pay", 0, "Y", 0, 0, "", 1, "待商户确认", "商户将尽快确认您的订单，请保持电话畅通。"},
    {"pay", 1, "N", 0, 0, "", 1, "已接单", "已接单"},
    {"delivering", 0, "Y", 0, 0, "", 2, "已接单", "商户已确认,请等待上门服务"},
    {"delivering", 0, "Y", 1, 0, "", 2, "已服务", "商户已服务,请确认收货"},
    {"delivering", 1, "Y", 1, 0, "", 2, "备货中", "备货中"},
    {"delivering2", 0, "Y", 0, 0, "", 3, "配送中", "配送中"},
    {"delivering2", 0, "Y", 0, 1, "", 3, "配送中", "您的订单已配送完成，即将自动确认收货(最多72小时)"},
    {"delivered", 0, "Y", 0, 0, "", 4, "已签收", "已签收"},
    {"consume", 0, "N", 0, 0, "", 5, "已消费", "已消费"},
    {"cancel", 0, "N", 0, 0, "", 6, "已取消", "交易关闭，订单已取消"},
    {"refundreq", 0, "N", 0, 0, "", 7, "申请退款", "您的退款申请已发送给商户，等待商户处理"},
    {"refunddeny", 0, "N", 0, 0, "", 8, "退款已拒绝", "您的退款申请被商户拒绝，如有疑议可申请平台介入"},
    {"refunding", 0, "N", 0, 0, "partner", 9, "退款中",
     "交易关闭，商户拒绝接单，退款将在近期退还到您的支付账户"},
    {"refunding", 0, "N", 0, 0, "expire", 9, "退款中",
     "交易关闭，商户未及时接单，退款将在近期退还到您的支付账户"},
    {"refunding", 0, "N", 0, 0, "limit-cheat", 9, "退款中", "退款中，您不满足限购条件"},
    {"refunding", 0, "N", 0, 0, "cheat", 9, "退款中", "退款中，您不满足限购条件"},
    {"refunding", 0, "N", 0, 0, "partners", 9, "退款中", "退款正在处理中，退款将退还到您的支付账户"},
    {"refunding", 0, "N", 0, 0, "", 9, "退款中", "退款正在处理中，退款将退还到您的支付账户"},
    {"refunded", 0, "N", 0, 0, "", 10, "已退款", "退款成功，退款会退还到您的支付账户"},
    {"userappraised", 0, "N", 0, 0, "", 11, "已评价", "感谢您的评价"},
    {"arbitrating", 0, "N", 0, 0, "", 12, "平台处理中", "您的申请平台已受理，工作人员会尽快与您取得联系"},
    {"replenishing", 0, "N", 0, 0, "", 13, "补货中", "未知状态"},
    {"UNPAY", 0, "N", 0, 0, "", 14, "未知状态", "未知状态"},
    {"", 0, "N", 0, 0, "", 14, "未知状态", "未知状态"},
};

TEST(ZOPOrder, StateWordsGiveTheirCodeAndTexts) {
    for (const StateCase& c : kStates) {
        ZOPOrder order;
        order.state = c.state;
        order.vuz = c.vuz;
        // The raw field is set because tohome() is derived: it answers "Y" for vuz 1 whatever is
        // stored.
        order.rawTohome = c.tohome;
        order.delivering2_time = c.delivering2Time;
        order.hasdistribution = c.hasdistribution;
        order.refund_reason = c.refundReason;
        // The rows share one loop, so the trace names the failing combination.
        SCOPED_TRACE(std::string(c.state) + " vuz " + std::to_string(c.vuz) + " tohome " + c.tohome +
                     " reason " + c.refundReason);
        EXPECT_EQ(order.orderState(), c.code);
        EXPECT_EQ(order.orderStr(), c.shortText);
        EXPECT_EQ(order.orderDetailStr(), c.longText);
    }
}

TEST(ZOPOrder, AGroupsOrderReadsAsTheFlashSaleShopsOwnInEveryState) {
    // A neighbour group's order is an order of the flash-sale shop: paid and waiting for its group or taken
    // on, it reads as the shop's own order does, so the list and the detail's progress tell one state.
    struct Case {
        const char* state;
        std::int64_t code;
        const char* shortText;
        const char* longText;
    };
    const Case cases[] = {
        {"pay", 1, "已接单", "已接单"},  // paid, whether or not the group has formed
        {"delivering", 2, "备货中", "备货中"},
        {"delivering2", 3, "配送中", "配送中"},
        {"refunded", 10, "已退款", "退款成功，退款会退还到您的支付账户"},  // a group that never formed
    };
    for (const Case& c : cases) {
        // Group id 0 stands for an order without a group, and both ids must meet the same
        // expectations: groupbuy_id has no influence on code or texts.
        for (const std::int64_t group : {0, 7}) {
            ZOPOrder order;
            order.state = c.state;
            order.vuz = 1;
            order.rawTohome = "Y";
            order.groupbuy_id = group;
            SCOPED_TRACE(std::string(c.state) + " group " + std::to_string(group));
            EXPECT_EQ(order.orderState(), c.code);
            EXPECT_EQ(order.orderStr(), c.shortText);
            EXPECT_EQ(order.orderDetailStr(), c.longText);
        }
    }
}

// The code must follow the current word, so a value kept from the first read would fail here.
TEST(ZOPOrder, StateIsReadAgainAfterTheWordChanges) {
    ZOPOrder order;
    order.state = "unpay";
    EXPECT_EQ(order.orderState(), 0);
    order.state = "cancel";
    EXPECT_EQ(order.orderState(), 6);
    EXPECT_EQ(order.orderStr(), "已取消");
}

TEST(ZOPOrder, FlashSaleOrdersAreAlwaysToHome) {
    ZOPOrder order;
    order.rawTohome = "N";
    EXPECT_EQ(order.tohome(), "N");
    // The stored "N" stays in rawTohome; only the answer changes.
    order.vuz = 1;
    EXPECT_EQ(order.tohome(), "Y");
}

TEST(ZOPOrder, OrderNumberIsTheMiddleOfAFullDigestInUpperCase) {
    // The number is the 16 characters from index 8 to 23 of a 32-character digest, in upper case.
    // Input of 31 or 33 characters, or none, comes back unchanged, with its case kept.
    const struct {
        std::string md5;
        std::string number;
    } cases[] = {
        {"0123456789abcdef0123456789abcdef", "89ABCDEF01234567"},
        {"0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcde"},
        {"0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdef0"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The static helper and the accessor on an order must agree for the same digest.
        EXPECT_EQ(ZOPOrder::order_md5_16WithOrderMd5(c.md5), c.number) << c.md5;
        ZOPOrder order;
        order.order_md5 = c.md5;
        EXPECT_EQ(order.order_md5_16(), c.number) << c.md5;
    }
}

// replenish_order() is a getter with side effects: it marks the stored follow-up and fills in a
// missing address from the parent. Code that reads rawReplenish_order directly gets neither.
TEST(ZOPOrder, FollowUpOrderIsMarkedAndTakesTheAddressOnlyWhenItHasNone) {
    ZOPOrder order;
    order.express = std::make_shared<ZOPExpress>();
    order.express->id = 7;
    EXPECT_EQ(order.replenish_order(), nullptr);

    auto followUp = std::make_shared<ZOPOrder>();
    order.rawReplenish_order = followUp;
    // The stored object itself is returned, which is why the changes show through followUp below.
    EXPECT_EQ(order.replenish_order(), followUp);
    EXPECT_TRUE(followUp->isReplenish);
    ASSERT_TRUE(followUp->express);
    EXPECT_EQ(followUp->express->id, 7);

    auto own = std::make_shared<ZOPExpress>();
    own->id = 9;
    followUp->express = own;
    // The mark is cleared by hand to show that a later read sets it again; the second read shows
    // that repeating it does no harm.
    followUp->isReplenish = false;
    order.replenish_order();
    order.replenish_order();
    EXPECT_TRUE(followUp->isReplenish);
    EXPECT_EQ(followUp->express->id, 9) << "an address of its own is kept";
}

TEST(ZOPOrder, MapsLinesAndNestedModels) {
    auto order = ZOPOrder::fromJSON(nlohmann::json::parse(R"({
        "id": 12, "order_md5": "0123456789abcdef0123456789abcdef", "state": "pay", "tohome": "Y",
        "orderdetails": [{"team": {"id": 3, "title": "苹果"}, "quantity": "2"}],
        "partner": {"id": 5, "title": "好店"}, "express": {"id": 8}, "payokbanner": {"pic": "p"},
        "replenish_order": {"id": 13, "state": "replenishing"}})"));
    ASSERT_TRUE(order);
    ASSERT_EQ(order->orderdetails.size(), 1u);
    EXPECT_EQ(order->orderdetails[0]->team->title, "苹果");
    EXPECT_EQ(order->orderdetails[0]->quantity, 2);
    EXPECT_EQ(order->partner->id, 5);
    // State "pay" with "Y" and no vuz waits for the shop's confirmation, so this also proves that
    // tohome reached rawTohome.
    EXPECT_EQ(order->orderStr(), "待商户确认");
    ASSERT_TRUE(order->replenish_order());
    EXPECT_EQ(order->replenish_order()->orderState(), 13);
    // The follow-up came without an address, so it takes the parent's, id 8, when it is read.
    EXPECT_EQ(order->replenish_order()->express->id, 8);

    auto again = ZOPOrder::fromJSON(order->toJSON());
    ASSERT_TRUE(again);
    // Whole JSON trees are compared, so a field lost or renamed on the way back in shows up
    // without being listed here.
    EXPECT_EQ(again->toJSON(), order->toJSON());
    EXPECT_EQ(again->toJSON()["tohome"], "Y") << "written back under the server's member name";
}

}  // namespace

namespace {

TEST(ZOPOrder, SettingTheStateTellsOtherScreensEvenWhenUnchanged) {
    std::vector<core::Notification> posted;
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        kZOPOrderStateChangeNotify, [&](const core::Notification& n) { posted.push_back(n); });
    ZOPOrder order;
    order.id = 12;
    order.state = "pay";
    order.zop_setState("refundreq");
    // The same word again must post again: listeners get one notice per call, not one per change.
    order.zop_setState("refundreq");
    EXPECT_EQ(order.orderState(), 7);
    ASSERT_EQ(posted.size(), 2u);
    // The sender is left null and the order travels as JSON in userInfo, so a listener has to
    // recognise it by id.
    EXPECT_EQ(posted[0].object, nullptr);
    EXPECT_EQ(posted[0].userInfo["order"]["id"], 12);
    // The notice already carries the new word, so the state is stored before the order is written
    // into it.
    EXPECT_EQ(posted[0].userInfo["order"]["state"], "refundreq");
}

}  // namespace
