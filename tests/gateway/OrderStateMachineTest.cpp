// The order states as the resident's calls and the shops' steps move them: every call of the order screens in
// every state, for every kind of order.
#include "gateway/lib/Database.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"

#include <algorithm>
#include <map>
#include <set>

namespace gwtest {
namespace {

using Step = gw::OrderStates::ShopStep;

// The call table below walks this whole list, and the demo history test demands exactly these
// fourteen states. A state added here therefore needs its rows in the table, or it is expected to
// be refused, and an order in the demo history.
const std::vector<std::string> everyState = {
    "unpay",     "pay",        "delivering", "delivering2", "delivered",   "consume",      "cancel",
    "refundreq", "refunddeny", "refunding",  "refunded",    "arbitrating", "replenishing", "userappraised"};

// The kinds of order, by the shop they are placed at.
enum class Kind { flashSale, toHome, atShop, retailer };
// These names go into failure messages. The demo history test spells its kinds out by itself, so a
// new kind has to be added there by hand.
const std::map<Kind, const char*> kindNames = {{Kind::flashSale, "flash-sale"},
                                               {Kind::toHome, "to-home"},
                                               {Kind::atShop, "at-shop"},
                                               {Kind::retailer, "retailer"}};

// Tests put an order straight into a state with orderIn(), act on it through a call or a shop
// step, then read the result back through the order screen's own call.
class OrderStateMachine : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // orderIn() writes its orders for user 1, so this sign-in has to be that user; an order of
        // somebody else is answered with 305.
        resident = signedIn();
    }

    // An order of the resident of `kind`, put straight into `state` (paid unless unpaid or cancelled unpaid).
    int64_t orderIn(Kind kind, const std::string& state, int64_t replenishOf = 0) {
        struct Shop {
            int64_t id, team;
            const char* tohome;
            int64_t vuz;
        };
        // Nothing here creates these shops and teams, so the ids have to match those the gateway's
        // database already holds. A retailer order carries the same "Y" and 0 as a to-home order;
        // the shop alone tells them apart.
        static const std::map<Kind, Shop> shops = {{Kind::flashSale, {1, 1, "Y", 1}},
                                                   {Kind::toHome, {2, 9, "Y", 0}},
                                                   {Kind::atShop, {3, 11, "N", 0}},
                                                   {Kind::retailer, {5, 14, "Y", 0}}};
        const Shop& shop = shops.at(kind);
        // This decides just the pay time: an order put into "unpay" or "cancel" gets 0, any other
        // state a payment 500 seconds before startTime.
        const bool paid = state != "unpay" && state != "cancel";
        int64_t id = 0;
        gateway->withDatabase([&](gw::Database& db) {
            // Writing the row directly skips the steps that lead to the state, so the columns
            // those steps would fill keep their defaults. The bound values follow the order of the
            // question marks; user, md5, price and express id are literals in between.
            db.run(
                "INSERT INTO orders (user_id, partner_id, order_md5, state, price, tohome, vuz, express_id, "
                "pay_deadline, create_time, pay_time, replenish_of, expire_time) VALUES (1, ?, 'abc', ?, "
                "'10.00', ?, ?, 1, ?, ?, ?, ?, ?)",
                {shop.id, state, std::string(shop.tohome), shop.vuz, startTime + 900, startTime - 600,
                 paid ? startTime - 500 : int64_t{0}, replenishOf, startTime + 90 * 86400});
            // The id has to be read before the order line is inserted, since that insert replaces
            // the last inserted id.
            id = db.lastInsertId();
            // One piece at 10.00 makes the line add up to the price of the order.
            db.run("INSERT INTO order_lines (order_id, team_id, quantity, price) VALUES (?, ?, 1, '10.00')",
                   {id, shop.team});
        });
        return id;
    }
    // The state is read as the resident's screen would get it, not from the table, so with acting
    // shops the steps due by the clock show up in it. An answer without a state gives "", which
    // equals no state and fails the comparison.
    std::string stateOf(int64_t id) {
        return call("zop.O.order", {{"orderId", id}, {"payok", 0}})["data"].value("state", "");
    }
    // A signed call, handed to the gateway in-process: the table sends hundreds, the transport is tested
    // elsewhere.
    nlohmann::json call(const std::string& api, const nlohmann::json& body) {
        // The target is built from the same body that is sent, so the two arguments must not drift
        // apart.
        return gateway->handle(client->target(api, body, resident), body.dump());
    }
    // The body of each call of the order screens.
    static nlohmann::json bodyOf(const std::string& api, int64_t id) {
        // This call takes the order's number as "id", where the others take "orderId".
        if (api == "zop.o.orderComplain") {
            return {{"id", id}, {"reason", 1}, {"desc", "送错了"}, {"image", ""}};
        }
        if (api == "zop.O.appraiseAdd") {
            return {{"orderId", id}, {"service", 5}, {"product", 4}, {"content", ""}};
        }
        if (api == "zop.O.orderRefund" || api == "zop.O.orderarbitrate") {
            return {{"orderId", id}, {"reason", 0}, {"desc", ""}, {"image", ""}};
        }
        if (api == "zop.O.replaceorder") {
            return {{"orderId", id}, {"service", "alipay"}};
        }
        // Cancelling, signing for and consuming an order need nothing but its number.
        return {{"orderId", id}};
    }

    // call() sends everything as this resident. Tests that restart the gateway sign in again
    // before their next call.
    GatewayClient::Options resident;
};

// Eight calls, four kinds and fourteen states make 448 combinations. Each gets an order of its own
// and is checked twice: by the code of the answer and by the state the order is in afterwards.
TEST_F(OrderStateMachine, EachCallInEachStateMovesOnOrIsRefused) {
    const std::set<Kind> all = {Kind::flashSale, Kind::toHome, Kind::atShop, Kind::retailer};
    // Flash-sale orders are left out although their tohome is "Y" too: orderConsume is refused for
    // them in every state.
    const std::set<Kind> door = {Kind::toHome, Kind::retailer};
    // A null `to` means the call is accepted and the state stays as it was. In the shop step table
    // further down null means the opposite, a refusal.
    struct Move {
        const char* from;
        std::set<Kind> kinds;
        const char* to;
    };
    // What each call of the order screens may do; every pair not listed is refused with 410.
    std::map<std::string, std::vector<Move>> moves = {
        {"zop.O.replaceorder", {{"unpay", all, "unpay"}}},
        {"zop.O.cancelOrder", {{"unpay", all, "cancel"}}},
        {"zop.O.orderRefund",
         {{"pay", all, "refunding"},
          {"delivering", {Kind::toHome, Kind::atShop, Kind::retailer}, "refundreq"}}},
        {"zop.O.orderarbitrate",
         {{"refunddeny", all, "arbitrating"}, {"delivering2", {Kind::flashSale}, "arbitrating"}}},
        {"zop.O.orderSign",
         {{"delivering2", all, "delivered"},
          {"arbitrating", {Kind::flashSale}, "delivered"}}},  // restocking: see AFollowUpOrder...
        {"zop.O.orderConsume",
         {{"delivering", door, "delivered"},
          {"refundreq", door, "delivered"},
          {"refunddeny", door, "delivered"},
          {"arbitrating", door, "delivered"}}},
        {"zop.O.appraiseAdd", {{"delivered", all, "userappraised"}}},
        {"zop.o.orderComplain", {}},
    };
    // A complaint about the shop: any paid order of a neighbourhood shop, in the state it is in.
    for (const auto& state : everyState) {
        // These two are the states orderIn() leaves unpaid. The twelve others each get a row for
        // two kinds, so 24 combinations accept a complaint. The rows keep pointers into the
        // strings of everyState, which is constant and outlives them.
        if (state != "unpay" && state != "cancel") {
            moves["zop.o.orderComplain"].push_back({state.c_str(), {Kind::toHome, Kind::atShop}, nullptr});
        }
    }
    for (const auto& [api, allowed] : moves) {
        for (Kind kind : all) {
            for (const auto& state : everyState) {
                const Move* fit = nullptr;
                for (const auto& m : allowed) {
                    // `from` is compared with a std::string, so by its text and not by its
                    // address. No call lists the same state twice, so at most one row fits.
                    if (m.from == state && m.kinds.count(kind)) {
                        fit = &m;
                    }
                }
                // A fresh order for each combination keeps them independent: an accepted call may
                // move the order on, and a second complaint about one order is refused whatever
                // its state.
                const int64_t id = orderIn(kind, state);
                auto answer = call(api, bodyOf(api, id));
                const std::string what = api + " on a " + kindNames.at(kind) + " order in " + state;
                if (fit) {
                    EXPECT_TRUE(hasCode(answer, 200)) << what;
                    EXPECT_EQ(stateOf(id), fit->to ? fit->to : state) << what;
                } else {
                    EXPECT_TRUE(hasCode(answer, 410)) << what;
                    // A refusal because of the state has to contain "cannot" in its text. The
                    // refusal of a repeated complaint is worded without it, which does not matter
                    // here as each order gets a single call.
                    EXPECT_NE(answer.value("msg", "").find("不能"), std::string::npos)
                        << what << ": " << answer;
                    EXPECT_EQ(stateOf(id), state) << what;
                }
            }
        }
    }
}

TEST_F(OrderStateMachine, RefusalsSayWhy) {
    // One order serves the whole sequence: the refused cancellation leaves it delivered, and a
    // delivered to-home order can still be complained about.
    const int64_t delivered = orderIn(Kind::toHome, "delivered");
    auto answer = call("zop.O.cancelOrder", {{"orderId", delivered}});
    ASSERT_TRUE(hasCode(answer, 410));
    EXPECT_EQ(answer["msg"], "该订单已签收，不能取消");
    // The first complaint must succeed, so that the next refusal comes from the complaint already
    // made and not from the state.
    EXPECT_TRUE(hasCode(call("zop.o.orderComplain", bodyOf("zop.o.orderComplain", delivered)), 200));
    answer = call("zop.o.orderComplain", bodyOf("zop.o.orderComplain", delivered));
    ASSERT_TRUE(hasCode(answer, 410));
    EXPECT_EQ(answer["msg"], "该订单已投诉过了");
    // Another resident's order is not found at all.
    auto stranger = signedIn(2);
    // The order is unpaid, so its owner could cancel it; the owner is the one thing that stands in
    // the way. It goes through the client directly because call() would send it as the resident.
    EXPECT_TRUE(hasCode(
        client->call("zop.O.cancelOrder", {{"orderId", orderIn(Kind::toHome, "unpay")}}, stranger), 305));
}

// shopStep() reports whether the step was taken, and the state is then read back, so a refused
// step also has to leave the order where it was.
TEST_F(OrderStateMachine, ShopStepsFollowTheStateTable) {
    struct Case {
        Kind kind;
        const char* from;
        Step step;
        const char* to;  // nullptr: refused
    };
    // Serving is the row to watch: it is accepted and yet stays in "delivering", so its `to` names
    // the same state instead of null. Several steps appear twice, once for a kind or state that
    // allows them and once for one that does not.
    const Case cases[] = {
        {Kind::toHome, "pay", Step::accept, "delivering"},
        {Kind::atShop, "pay", Step::accept, nullptr},  // used at the shop, never brought
        {Kind::atShop, "pay", Step::consume, "consume"},
        {Kind::toHome, "pay", Step::consume, nullptr},
        {Kind::flashSale, "delivering", Step::dispatch, "delivering2"},
        {Kind::toHome, "delivering", Step::dispatch, nullptr},
        {Kind::toHome, "delivering", Step::serve, "delivering"},
        {Kind::toHome, "refundreq", Step::denyRefund, "refunddeny"},
        {Kind::toHome, "refundreq", Step::grantRefund, "refunding"},
        {Kind::flashSale, "arbitrating", Step::grantRefund, "refunding"},
        {Kind::flashSale, "refunding", Step::refund, "refunded"},
        {Kind::toHome, "unpay", Step::refuse, nullptr},
        {Kind::toHome, "pay", Step::refuse, "refunding"},
        {Kind::flashSale, "delivering", Step::restock, "replenishing"},
        {Kind::toHome, "delivering", Step::restock, nullptr},
    };
    for (const auto& c : cases) {
        const int64_t id = orderIn(c.kind, c.from);
        EXPECT_EQ(gateway->shopStep(id, c.step), c.to != nullptr) << kindNames.at(c.kind) << " " << c.from;
        EXPECT_EQ(stateOf(id), c.to ? c.to : c.from) << kindNames.at(c.kind) << " " << c.from;
    }
    // A paid order the shop turns down goes into refund over its full price, with the shop as the
    // reason. The clock is not moved in this test, so the refund is stamped with startTime.
    const int64_t refused = orderIn(Kind::toHome, "pay");
    ASSERT_TRUE(gateway->shopStep(refused, Step::refuse));
    auto order = call("zop.O.order", {{"orderId", refused}, {"payok", 0}})["data"];
    EXPECT_EQ(order["refund_reason"], "partner");
    EXPECT_EQ(order["refund_amount"], "10.00");
    EXPECT_EQ(order["refunding_time"], startTime);
}

TEST_F(OrderStateMachine, AFollowUpOrderTravelsInsideItsOrder) {
    const int64_t id = orderIn(Kind::flashSale, "delivering");
    ASSERT_TRUE(gateway->shopStep(id, Step::restock));
    auto order = call("zop.O.order", {{"orderId", id}, {"payok", 0}})["data"];
    EXPECT_EQ(order["state"], "replenishing");
    // This has to stop the test on failure, since the lines below read fields of the follow-up
    // order.
    ASSERT_TRUE(order["replenish_order"].is_object());
    // A reference into `order`, which therefore has to stay unchanged while it is used.
    const auto& followUp = order["replenish_order"];
    EXPECT_EQ(followUp["state"], "delivering2");
    EXPECT_EQ(followUp["orderdetails"].size(), 1u);
    // The nesting ends after one level: a follow-up order carries none of its own.
    EXPECT_FALSE(followUp.contains("replenish_order"));
    // Lists show the order, not its follow-up.
    auto listed = call("zop.O.orders", {{"offset", 0}})["data"];
    for (const auto& o : listed) {
        EXPECT_NE(o["id"], followUp["id"]);
    }
    // A follow-up order is not refunded nor taken to the platform on its own.
    const int64_t paidFollowUp = orderIn(Kind::flashSale, "pay", id);
    EXPECT_TRUE(hasCode(call("zop.O.orderRefund", bodyOf("zop.O.orderRefund", paidFollowUp)), 410));
    const int64_t comingFollowUp = orderIn(Kind::flashSale, "delivering2", id);
    EXPECT_TRUE(hasCode(call("zop.O.orderarbitrate", bodyOf("zop.O.orderarbitrate", comingFollowUp)), 410));
    // Receipt of the order in restocking is confirmed only while its follow-up order is on its way.
    struct Case {
        const char* followUpState;
        bool confirmed;
    };
    // Of the four states only "delivering2" lets the receipt through, and it moves the order
    // itself from "replenishing" to "delivered". A follow-up order that has already been delivered
    // is too late for it.
    for (const Case& c : std::vector<Case>{
             {"pay", false}, {"delivering", false}, {"delivered", false}, {"delivering2", true}}) {
        SCOPED_TRACE(c.followUpState);
        // Each case needs a new pair, as a confirmed receipt would leave the order in "delivered"
        // for the next one.
        const int64_t restocked = orderIn(Kind::flashSale, "replenishing");
        orderIn(Kind::flashSale, c.followUpState, restocked);
        EXPECT_TRUE(hasCode(call("zop.O.orderSign", {{"orderId", restocked}}), c.confirmed ? 200 : 410));
        EXPECT_EQ(stateOf(restocked), c.confirmed ? "delivered" : "replenishing");
    }
    // Without a follow-up order there is nothing to wait for.
    const int64_t alone = orderIn(Kind::flashSale, "replenishing");
    EXPECT_TRUE(hasCode(call("zop.O.orderSign", {{"orderId", alone}}), 410));
    // The demo restock sends its follow-up order on its way at once.
    EXPECT_TRUE(hasCode(call("zop.O.orderSign", {{"orderId", id}}), 200));
    EXPECT_EQ(stateOf(id), "delivered");
}

TEST_F(OrderStateMachine, DemoShopsMoveOrdersOnAsTimePasses) {
    // A gateway whose shops act by themselves, as the one of ./x run, at their usual pace and sped up as the
    // walks through the real window run it.
    for (const int64_t speed : {1, 60}) {
        SCOPED_TRACE(speed);
        gw::GatewayOptions acting = options();
        acting.shopsAct = true;
        acting.shopsSpeed = speed;
        restart(acting);
        resident = signedIn();

        const int64_t flash = orderIn(Kind::flashSale, "pay");
        const int64_t code = orderIn(Kind::atShop, "pay");
        const int64_t paid = startTime - 500;  // when orderIn() has them paid
        // The speed divides every wait. The waits used here divide evenly by 60, so the sped-up
        // moments are exact: 60, 180 and 600 seconds become 1, 3 and 10.
        const int64_t accepted = paid + 60 / speed;
        // Each step is checked in the second before it is due and at the second itself. Counted
        // from the payment that is 59, 60, 239 and 240 at speed 1, and 0, 1, 3 and 4 at speed 60.
        // startTime lies past all of them, so the walk first sets the clock back.
        const std::pair<int64_t, std::string> walk[] = {
            {accepted - 1, "pay"},
            {accepted, "delivering"},  // accepted a minute after payment
            {accepted + 180 / speed - 1, "delivering"},
            {accepted + 180 / speed, "delivering2"},  // dispatched three minutes later
        };
        for (const auto& [moment, state] : walk) {
            *clock = moment;
            EXPECT_EQ(stateOf(flash), state) << moment - paid;
        }
        *clock = accepted + (180 + 600) / speed;
        // Ten minutes after dispatch, at normal pace, the handover shows in hasdistribution while
        // the state stays "delivering2". Moving on to "delivered" is left to the resident's
        // orderSign below.
        auto handedOver = call("zop.O.order", {{"orderId", flash}, {"payok", 0}})["data"];
        EXPECT_EQ(handedOver["state"], "delivering2");
        EXPECT_EQ(handedOver["hasdistribution"], 1);
        EXPECT_EQ(stateOf(code), "pay") << "a consumption code waits for the resident to come to the shop";
        EXPECT_TRUE(hasCode(call("zop.O.orderSign", {{"orderId", flash}}), 200));
        EXPECT_EQ(stateOf(flash), "delivered");
    }
}

TEST_F(OrderStateMachine, NothingIsServedAtTheDoorBeforeItsRange) {
    struct Case {
        int64_t speed;
        int64_t bookedAfterPayment;  // seconds from the payment to the chosen range; 0: no range chosen
    };
    // The moment of service, counted from the payment: without a range the shop's pace decides, 60
    // + 180 = 240 seconds. In the other cases the range is later: 7200 and 86400 at speed 1, then
    // 86400 / 60 = 1440 and 259200 / 60 = 4320 at speed 60.
    const Case cases[] = {{1, 0}, {1, 2 * 3600}, {1, 86400}, {60, 86400}, {60, 3 * 86400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", range " << c.bookedAfterPayment);
        gw::GatewayOptions acting = options();
        acting.shopsAct = true;
        acting.shopsSpeed = c.speed;
        restart(acting);
        resident = signedIn();
        const int64_t cleaning = orderIn(Kind::toHome, "pay");
        const int64_t paid = startTime - 500;
        // The range is written in unscaled seconds, whatever the speed, and lasts two hours. Both
        // ends are 0 when none was chosen.
        gateway->withDatabase([&](gw::Database& db) {
            db.run("UPDATE orders SET expect_time = ?, expect_end_time = ? WHERE id = ?",
                   {c.bookedAfterPayment == 0 ? int64_t{0} : paid + c.bookedAfterPayment,
                    c.bookedAfterPayment == 0 ? int64_t{0} : paid + c.bookedAfterPayment + 7200, cleaning});
        });
        // Serving leaves a to-home order in "delivering", so the state cannot show it. The time
        // stamp does, with 0 for not yet served.
        const auto served = [&] {
            return call("zop.O.order", {{"orderId", cleaning}, {"payok", 0}})["data"].value(
                "delivering2_time", 0);
        };
        const int64_t accepted = paid + 60 / c.speed;
        *clock = accepted;
        // Acceptance does not wait for the range, even when that is days away.
        EXPECT_EQ(stateOf(cleaning), "delivering") << "accepted a minute after payment";
        // The shop's own pace, and the chosen range on the shops' clock, whichever comes later.
        const int64_t due = std::max(accepted + 180 / c.speed, paid + c.bookedAfterPayment / c.speed);
        *clock = due - 1;
        EXPECT_EQ(served(), 0) << "not served before its range";
        *clock = due;
        EXPECT_EQ(served(), due) << "served when its range has come";
    }
}

// The gateway's data folder outlives the program (./x run keeps it): a database of this layout made before
// the orders were indexed gets the indexes when it is opened, keeps its orders, and time goes on passing.
TEST_F(OrderStateMachine, ADatabaseMadeBeforeTheOrderIndexesGetsThemOnOpening) {
    // SQLite stores no SQL text for the indexes it makes itself for primary keys and unique
    // columns, and it refuses to drop them. The NULL test keeps those out, so every name returned
    // can be dropped below.
    const auto indexes = [&] {
        std::set<std::string> names;
        gateway->withDatabase([&](gw::Database& db) {
            for (const auto& row :
                 db.rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                         "NULL AND tbl_name IN ('orders', 'order_lines')")) {
                names.insert(row["name"].get<std::string>());
            }
        });
        return names;
    };
    const auto orders = [&] {
        int64_t count = 0;
        gateway->withDatabase([&](gw::Database& db) { count = db.integer("SELECT COUNT(*) FROM orders"); });
        return count;
    };
    const std::set<std::string> made = indexes();
    // With no indexes at all, the comparison after the restart would hold for two empty sets and
    // prove nothing.
    ASSERT_FALSE(made.empty()) << "the orders are found by state, time and owner through indexes";
    const int64_t flash = orderIn(Kind::flashSale, "pay");
    const int64_t stored = orders();
    // An index name is an identifier and cannot be bound as a parameter, so it is joined into the
    // statement.
    gateway->withDatabase([&](gw::Database& db) {
        for (const auto& name : made) db.exec("DROP INDEX " + name);
    });
    ASSERT_TRUE(indexes().empty());

    gw::GatewayOptions acting = options();
    acting.shopsAct = true;
    // The restart opens the database again, this time without its order indexes and with shops
    // that act.
    restart(acting);
    resident = signedIn();
    EXPECT_EQ(indexes(), made);
    // The same count as before shows that no order was lost on opening and none was added.
    EXPECT_EQ(orders(), stored);
    *clock = startTime - 500 + 60;  // a minute after orderIn() has it paid
    EXPECT_EQ(stateOf(flash), "delivering");
}

TEST_F(OrderStateMachine, TheDemoHistoryHoldsEveryStateAndKind) {
    auto history = signedIn(3);  // 13800000002
    std::set<std::string> states;
    std::set<std::string> kinds;
    // Pages hold ten orders, and a shorter one ends the walk. With exactly 20 orders a third,
    // empty page at offset 20 does so.
    for (int64_t offset = 0;; offset += 10) {
        auto page = client->call("zop.O.orders", {{"offset", offset}}, history);
        ASSERT_TRUE(hasCode(page, 200));
        for (const auto& order : page["data"]) {
            EXPECT_TRUE(matchesShape(order, ModelShapes::order(), "order"));
            states.insert(order["state"].get<std::string>());
            const std::string state = order["state"];
            // The order of these tests matters: flash-sale and retailer orders can be "Y" for
            // tohome as well, so they have to be picked out before that is looked at. An at-shop
            // order counts only in "pay" or "consume", where its code of ten characters is checked
            // too.
            if (order["vuz"] != 0) {
                kinds.insert("flash-sale");
            } else if (order["partner"]["partner_type"] == 1) {
                kinds.insert("retailer");
            } else if (order["tohome"] == "Y") {
                kinds.insert("to-home");
            } else if (state == "pay" || state == "consume") {
                EXPECT_EQ(order["coupon"].get<std::string>().size(), 10u) << "consumption code";
                kinds.insert("at-shop");
            }
            // A group buy or a follow-up comes on top of the shop's kind, so one order can add
            // several names.
            if (order["groupbuy_id"] != 0) {
                kinds.insert("group buy");
            }
            if (order.contains("replenish_order")) {
                EXPECT_EQ(order["replenish_order"]["state"], "delivering2");
                kinds.insert("follow-up");
            }
        }
        if (page["data"].size() < 10) {
            break;
        }
    }
    // Both sets have to match exactly: a state missing from the history fails, and so does one
    // that everyState does not know.
    EXPECT_EQ(states, std::set<std::string>(everyState.begin(), everyState.end()));
    EXPECT_EQ(kinds, (std::set<std::string>{"flash-sale", "retailer", "to-home", "at-shop", "group buy",
                                            "follow-up"}));
}

}  // namespace
}  // namespace gwtest
