#include "gateway/lib/Database.h"
#include "gateway/lib/DemoItemPages.h"
#include "gateway/lib/DemoRefusals.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"

namespace gwtest {
namespace {

class OrderMethods : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        resident = signedIn();
    }
    // An order at the noodle shop (to the door, address 1): two bowls and a drink, 49.00 + 3.00 delivery.
    nlohmann::json noodles(const std::string& service = "alipay") {
        return {{"orderMessage", "少放辣"},
                {"teamIds", R"([{"team_id":9,"quantity":2},{"team_id":10,"quantity":1}])"},
                {"service", service},
                {"tohome", "Y"},
                {"price", "52.00"},
                {"delivery_fee", "3.00"},
                {"vuz", 0},
                {"express_id", 1},
                {"hongbaoId", 0},
                {"hongbaoAmount", "0.00"},
                {"expect_time", startTime + 7200},
                {"expect_end_time", startTime + 9000},
                {"udid", "TEST"},
                {"blackBox", ""}};
    }
    nlohmann::json laundry() { return laundryOrder("TEST"); }
    int64_t sold(int64_t teamId) {
        int64_t n = 0;
        gateway->withDatabase(
            [&](gw::Database& db) { n = db.integer("SELECT now_number FROM teams WHERE id = ?", {teamId}); });
        return n;
    }
    nlohmann::json call(const std::string& api, const nlohmann::json& body) {
        return client->call(api, body, resident);
    }

    GatewayClient::Options resident;
};

TEST_F(OrderMethods, PlacingAnswersTheNewOrder) {
    int64_t before = sold(9);
    auto answer = call("zop.O.placeOrder", noodles());
    ASSERT_TRUE(hasCode(answer, 200));
    const auto& order = answer["data"];
    EXPECT_TRUE(matchesShape(order, ModelShapes::order(), "order"));
    EXPECT_EQ(order["state"], "unpay");
    EXPECT_EQ(order["price"], "52.00");
    EXPECT_EQ(order["tohome"], "Y");
    EXPECT_EQ(order["order_md5"].get<std::string>().size(), 32u);
    EXPECT_EQ(order["order_message"], "少放辣");
    ASSERT_EQ(order["orderdetails"].size(), 2u);
    EXPECT_EQ(order["orderdetails"][0]["quantity"], 2);
    EXPECT_TRUE(matchesShape(order["orderdetails"][0]["team"], ModelShapes::team(), "line team"));
    EXPECT_TRUE(matchesShape(order["express"], ModelShapes::express(), "express"));
    EXPECT_FALSE(order.contains("wx_prepay_id"));
    EXPECT_EQ(sold(9), before + 2);

    auto wx = call("zop.O.placeOrder", noodles("wx"));
    ASSERT_TRUE(hasCode(wx, 200));
    EXPECT_TRUE(wx["data"]["wx_prepay_id"].is_string());
    EXPECT_TRUE(wx["data"]["mch_id"].is_string());
    EXPECT_TRUE(wx["data"]["wxparam"].is_object());
}

TEST_F(OrderMethods, RefusedLinesAreListed) {
    struct Case {
        const char* cart;
        int64_t teamId;
        int64_t canBuy;
    };
    const Case cases[] = {
        {R"([{"team_id":2,"quantity":1}])", 2, 0},      // sold out
        {R"([{"team_id":3,"quantity":1}])", 3, 0},      // not on sale yet
        {R"([{"team_id":7,"quantity":1}])", 7, 0},      // sale over
        {R"([{"team_id":1,"quantity":200}])", 1, 161},  // more than the stock: 200, of which 39 sold
        {R"([{"team_id":404,"quantity":1}])", 404, 0},  // unknown
    };
    for (const auto& c : cases) {
        auto body = noodles();
        body["teamIds"] = c.cart;
        auto answer = call("zop.O.placeOrder", body);
        ASSERT_TRUE(hasCode(answer, 514)) << c.cart;
        ASSERT_EQ(answer["data"]["errors"].size(), 1u) << c.cart;
        const auto& e = answer["data"]["errors"][0];
        EXPECT_EQ(e["teamId"], c.teamId);
        EXPECT_EQ(e["canbuynumber"], c.canBuy);
        EXPECT_TRUE(e["errMsg"].is_string());
    }
}

// The noodle shop's refusal shelf: each item is refused in its own way, and fine otherwise.
TEST_F(OrderMethods, TheRefusalShelfRefusesEachItemItsOwnWay) {
    using gw::DemoRefusals;
    const auto order = [&](int64_t teamId, int64_t quantity, const char* price) {
        auto body = noodles();
        body["teamIds"] = nlohmann::json::array({{{"team_id", teamId}, {"quantity", quantity}}}).dump();
        body["price"] = price;
        return body;
    };
    struct Case {
        const char* what;
        int64_t teamId, quantity;
        int64_t canBuy;  // -1: placed
        const char* reason;
    };
    int64_t newcomer = 0;
    gateway->withDatabase([&](gw::Database& db) {
        newcomer = db.integer("SELECT id FROM users WHERE mobile = ?",
                              {std::string(gw::DemoItemPages::newcomerMobile)});
    });
    const Case cases[] = {
        {"three of the last two", DemoRefusals::lastTwoId, 3, 2, "库存不足"},
        {"three of a daily two", DemoRefusals::dailyLimitId, 3, 2, "每人每天限购2份"},
        {"two of a daily two", DemoRefusals::dailyLimitId, 2, -1, ""},
        {"one more the same day", DemoRefusals::dailyLimitId, 1, 0, "每人每天限购2份"},
        {"the closing item while on sale", DemoRefusals::closingSoonId, 1, -1, ""},
        {"the newcomers' item for a resident who paid before", DemoRefusals::newcomersId, 1, 0,
         "仅限新用户购买"},
    };
    for (const auto& c : cases) {
        const std::string price = c.teamId == DemoRefusals::dailyLimitId ? "33.00" : "15.00";
        auto answer = call("zop.O.placeOrder", order(c.teamId, c.quantity, price.c_str()));
        if (c.canBuy < 0) {
            EXPECT_TRUE(hasCode(answer, 200)) << c.what;
            continue;
        }
        ASSERT_TRUE(hasCode(answer, 514)) << c.what;
        ASSERT_EQ(answer["data"]["errors"].size(), 1u) << c.what;
        const auto& e = answer["data"]["errors"][0];
        EXPECT_EQ(e["teamId"], c.teamId) << c.what;
        EXPECT_EQ(e["canbuynumber"], c.canBuy) << c.what;
        EXPECT_EQ(e["errMsg"], c.reason) << c.what;
    }

    // The closing item closes a while after the start; a gateway started again puts it on sale anew.
    *clock += DemoRefusals::closingAfter + 1;
    auto closed = call("zop.O.placeOrder", order(DemoRefusals::closingSoonId, 1, "15.00"));
    ASSERT_TRUE(hasCode(closed, 514));
    EXPECT_EQ(closed["data"]["errors"][0]["errMsg"], "商品已结束销售");
    restart();
    resident = signedIn();
    EXPECT_TRUE(hasCode(call("zop.O.placeOrder", order(DemoRefusals::closingSoonId, 1, "15.00")), 200));

    // A resident who never paid may buy the newcomers' item.
    resident = signedIn(newcomer);
    auto fetched = order(DemoRefusals::newcomersId, 1, "9.90");
    fetched["tohome"] = "N";
    fetched["delivery_fee"] = "0.00";
    fetched["express_id"] = 0;
    EXPECT_TRUE(hasCode(call("zop.O.placeOrder", fetched), 200));
}

// The limits an item states hold across the resident's orders: per day, for its group per day, and in all.
TEST_F(OrderMethods, PurchaseLimitsHoldAcrossOrders) {
    struct Step {
        int64_t quantity;
        int64_t daysLater;  // placed this many days after the case began
        int64_t canBuy;     // -1: placed (and paid)
        const char* reason;
    };
    struct Case {
        const char* limit;
        const char* setup;  // the limits of the dry cleaning (item 11, 12.00, used at the shop)
        int64_t userId;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one a day across its group",
         "UPDATE teams SET taggroup = 1, tag = 3 WHERE id = 11",
         1,
         {{2, 0, 1, "同组商品每人每天限购1份"},
          {1, 0, -1, ""},
          {1, 0, 0, "同组商品每人每天限购1份"},
          {1, 1, -1, ""}}},
        {"three in all",
         "UPDATE teams SET taggroup = 0, tag = 0, taguser = 3 WHERE id = 11",
         2,
         {{2, 0, -1, ""}, {2, 0, 1, "每人限购3份"}, {2, 1, 1, "每人限购3份"}, {1, 1, -1, ""}}},
    };
    for (const auto& c : cases) {
        gateway->withDatabase([&](gw::Database& db) { db.exec(c.setup); });
        resident = signedIn(c.userId);
        const int64_t began = clock->load();
        for (const auto& step : c.steps) {
            clock->store(began + step.daysLater * 24 * 3600);
            auto body = laundry();
            body["teamIds"] = nlohmann::json::array({{{"team_id", 11}, {"quantity", step.quantity}}}).dump();
            body["price"] = std::to_string(12 * step.quantity) + ".00";
            auto answer = call("zop.O.placeOrder", body);
            const std::string what = std::string(c.limit) + ", " + std::to_string(step.quantity) +
                                     " on day " + std::to_string(step.daysLater);
            if (step.canBuy < 0) {
                ASSERT_TRUE(hasCode(answer, 200)) << what << ": " << answer.dump();
                ASSERT_TRUE(gateway->confirmPayment(answer["data"]["id"])) << what;
                continue;
            }
            ASSERT_TRUE(hasCode(answer, 514)) << what << ": " << answer.dump();
            const auto& e = answer["data"]["errors"][0];
            EXPECT_EQ(e["canbuynumber"], step.canBuy) << what;
            EXPECT_EQ(e["errMsg"], step.reason) << what;
        }
    }
}

// "expire_time" tells what the order's kind needs: the delivery day of an order brought to the door, the last
// day of the consumption code of one used at the shop; neither is the payment deadline.
TEST_F(OrderMethods, ExpireTimeIsTheDeliveryDayOrTheCodesLastDay) {
    auto toDoor = call("zop.O.placeOrder", noodles());
    ASSERT_TRUE(hasCode(toDoor, 200));
    EXPECT_EQ(toDoor["data"]["expire_time"], startTime + 7200) << "the chosen slot";
    auto atShop = call("zop.O.placeOrder", laundry());
    ASSERT_TRUE(hasCode(atShop, 200));
    int64_t itemEnd = 0;
    gateway->withDatabase(
        [&](gw::Database& db) { itemEnd = db.integer("SELECT end_time FROM teams WHERE id = 11"); });
    EXPECT_EQ(atShop["data"]["expire_time"], itemEnd);
    EXPECT_GT(itemEnd, startTime + 24 * 3600);
    EXPECT_FALSE(toDoor["data"].contains("pay_deadline")) << "the gateway's own bookkeeping";
}

TEST_F(OrderMethods, PlacementChecks) {
    struct Case {
        const char* what;
        const char* key;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"wrong total", "price", "50.00"},
        {"delivery fee above the shop's", "delivery_fee", "30.00"},
        {"empty cart", "teamIds", "[]"},
        {"broken cart", "teamIds", "[{\"team_id\":9}]"},
        {"two shops", "teamIds", R"([{"team_id":9,"quantity":1},{"team_id":11,"quantity":1}])"},
        {"no address", "express_id", 0},
        {"someone else's address", "express_id", 99},
        {"coupon not held", "hongbaoId", 77},
    };
    for (const auto& c : cases) {
        auto body = noodles();
        body[c.key] = c.value;
        EXPECT_TRUE(hasCode(call("zop.O.placeOrder", body), 410)) << c.what;
    }
    EXPECT_TRUE(hasCode(client->call("zop.O.placeOrder", noodles()), 202));
}

// The gateway reckons the delivery fee, the coupon's deduction and the total itself; figures that disagree
// (cheaper or dearer) place nothing, and the refusal names the gateway's own figures.
TEST_F(OrderMethods, FiguresThatDisagreeWithTheGatewaysArePlacedNot) {
    const auto flashSale = &GatewayFixture::porkBellyOrder;
    auto noodlesWith = [&](std::map<std::string, nlohmann::json> change) {
        auto body = noodles();
        for (auto& [key, value] : change) body[key] = value;
        return body;
    };
    auto figures = [](const char* fee, const char* coupon, const char* price) {
        return nlohmann::json{{"delivery_fee", fee}, {"hongbaoAmount", coupon}, {"price", price}};
    };
    const auto noodlesFigures = figures("3.00", "0.00", "52.00");
    const auto couponFigures = figures("3.00", "3.00", "49.00");
    struct Case {
        const char* what;
        nlohmann::json body;
        nlohmann::json reckoned;  // null: placed
    };
    // The noodle shop charges 3.00 below 50.00; the flash-sale shop the city's courier fee (8.00 below 99.00)
    // at an address in the courier cover (1), its own (5.00 below 39.00) elsewhere (2).
    const Case cases[] = {
        {"no delivery fee at a shop that charges one",
         noodlesWith({{"delivery_fee", "0.00"}, {"price", "49.00"}}), noodlesFigures},
        {"a smaller delivery fee", noodlesWith({{"delivery_fee", "1.00"}, {"price", "50.00"}}),
         noodlesFigures},
        {"a larger delivery fee", noodlesWith({{"delivery_fee", "4.00"}, {"price", "53.00"}}),
         noodlesFigures},
        {"a coupon deduction without a coupon", noodlesWith({{"hongbaoAmount", "3.00"}, {"price", "49.00"}}),
         noodlesFigures},
        {"a coupon deducting more than it is worth",
         noodlesWith({{"hongbaoId", 2}, {"hongbaoAmount", "5.00"}, {"price", "47.00"}}), couponFigures},
        {"a coupon deducting less than it is worth",
         noodlesWith({{"hongbaoId", 2}, {"hongbaoAmount", "1.00"}, {"price", "51.00"}}), couponFigures},
        {"the shop's fee where the courier's applies", flashSale(1, 1, "5.00", "37.00"),
         figures("8.00", "0.00", "40.00")},
        {"no fee below the free-delivery amount", flashSale(1, 2, "0.00", "32.00"),
         figures("5.00", "0.00", "37.00")},
        {"a fee above the free-delivery amount", flashSale(2, 2, "5.00", "69.00"),
         figures("0.00", "0.00", "64.00")},
        {"the courier's fee in the courier cover", flashSale(1, 1, "8.00", "40.00"), nullptr},
        {"the shop's fee outside it", flashSale(1, 2, "5.00", "37.00"), nullptr},
        {"free delivery from the shop's amount", flashSale(2, 2, "0.00", "64.00"), nullptr},
        {"the coupon's whole amount",
         noodlesWith({{"hongbaoId", 2}, {"hongbaoAmount", "3.00"}, {"price", "49.00"}}), nullptr},
    };
    for (const auto& c : cases) {
        auto answer = call("zop.O.placeOrder", c.body);
        if (c.reckoned.is_null()) {
            EXPECT_TRUE(hasCode(answer, 200)) << c.what << answer.dump();
            continue;
        }
        EXPECT_TRUE(hasCode(answer, 410)) << c.what << answer.dump();
        EXPECT_EQ(answer["msg"], "订单金额已变化，请重新下单") << c.what;
        EXPECT_EQ(answer["data"], c.reckoned) << c.what;
    }
    // A resident who has never paid gets the flash-sale shop's delivery free, and only such a resident.
    gateway->withDatabase([](gw::Database& db) { db.run("UPDATE users SET has_pay = 0 WHERE id = 1"); });
    EXPECT_TRUE(hasCode(call("zop.O.placeOrder", flashSale(1, 1, "0.00", "32.00")), 200));
    const auto charged = call("zop.O.placeOrder", flashSale(1, 1, "8.00", "40.00"));
    EXPECT_TRUE(hasCode(charged, 410));
    EXPECT_EQ(charged["data"], figures("0.00", "0.00", "32.00"));
}

TEST_F(OrderMethods, CouponPaysPartAndIsUsedUp) {
    auto body = noodles();
    body["hongbaoId"] = 2;  // the resident's 3.00 coupon valid everywhere
    body["hongbaoAmount"] = "3.00";
    body["price"] = "49.00";
    auto answer = call("zop.O.placeOrder", body);
    ASSERT_TRUE(hasCode(answer, 200));
    EXPECT_EQ(answer["data"]["hongbao_amount"], "3.00");
    EXPECT_TRUE(hasCode(call("zop.O.placeOrder", body), 410));
    // Cancelling gives the coupon back.
    EXPECT_TRUE(hasCode(call("zop.O.cancelOrder", {{"orderId", answer["data"]["id"]}}), 200));
    EXPECT_TRUE(hasCode(call("zop.O.placeOrder", body), 200));
}

TEST_F(OrderMethods, UnpaidOrderRunsOut) {
    int64_t before = sold(9);
    auto placed = call("zop.O.placeOrder", noodles());
    ASSERT_TRUE(hasCode(placed, 200));
    clock->store(startTime + 16 * 60);
    auto order = call("zop.O.order", {{"orderId", placed["data"]["id"]}, {"payok", 0}});
    EXPECT_EQ(order["data"]["state"], "cancel");
    EXPECT_EQ(order["data"]["cancel_time"], startTime + 16 * 60);
    EXPECT_EQ(sold(9), before);
    EXPECT_FALSE(gateway->confirmPayment(placed["data"]["id"]));
}

TEST_F(OrderMethods, ToHomeOrderFromPaymentToAppraisal) {
    auto placed = call("zop.O.placeOrder", noodles());
    int64_t id = placed["data"]["id"];
    EXPECT_TRUE(hasCode(call("zop.O.orderSign", {{"orderId", id}}), 410));  // not paid yet
    ASSERT_TRUE(gateway->confirmPayment(id));
    EXPECT_EQ(call("zop.O.order", {{"orderId", id}, {"payok", 1}})["data"]["state"], "pay");
    EXPECT_TRUE(hasCode(call("zop.O.cancelOrder", {{"orderId", id}}), 410));
    gateway->withDatabase([&](gw::Database& db) {
        db.run("UPDATE orders SET state = 'delivering2', hasdistribution = 1 WHERE id = ?", {id});
    });
    EXPECT_EQ(call("zop.o.popUpNeedSignOrder", nlohmann::json::object())["data"]["ids"],
              nlohmann::json({id}));
    auto signed_ = call("zop.O.orderSign", {{"orderId", id}});
    ASSERT_TRUE(hasCode(signed_, 200));
    EXPECT_EQ(signed_["data"]["state"], "delivered");
    EXPECT_EQ(signed_["data"]["delivered_time"], startTime);
    EXPECT_TRUE(hasCode(
        call("zop.O.appraiseAdd", {{"orderId", id}, {"service", 0}, {"product", 5}, {"content", ""}}), 410));
    auto appraised =
        call("zop.O.appraiseAdd", {{"orderId", id}, {"service", 5}, {"product", 4}, {"content", "好吃"}});
    EXPECT_EQ(appraised["data"]["state"], "userappraised");
    EXPECT_EQ(appraised["data"]["delivered_time"], startTime);
}

TEST_F(OrderMethods, APaidOrderEarnsCoinsAndTheResultScreenGetsABanner) {
    auto placed = call("zop.O.placeOrder", noodles());
    int64_t id = placed["data"]["id"];
    EXPECT_EQ(call("zop.O.order", {{"orderId", id}, {"payok", 0}})["data"]["scorereturn"], "0");
    ASSERT_TRUE(gateway->confirmPayment(id));
    auto result = call("zop.O.order", {{"orderId", id}, {"payok", 1}})["data"];
    const std::string price = result["price"];
    EXPECT_EQ(result["scorereturn"], std::to_string(static_cast<int64_t>(std::stod(price))));
    ASSERT_TRUE(result["payokbanner"].is_object());
    EXPECT_NE(result["payokbanner"]["pic"].get<std::string>().find("banner-fruit.webp"), std::string::npos);
    EXPECT_EQ(result["payokbanner"]["url"], "quilvane://vuz");
    EXPECT_TRUE(call("zop.O.order", {{"orderId", id}, {"payok", 0}})["data"]["payokbanner"].is_null());
}

TEST_F(OrderMethods, ShopOrderGetsACodeAndIsConsumed) {
    auto placed = call("zop.O.placeOrder", laundry());
    ASSERT_TRUE(hasCode(placed, 200));
    int64_t id = placed["data"]["id"];
    EXPECT_EQ(placed["data"]["coupon"], "");
    ASSERT_TRUE(gateway->confirmPayment(id));
    auto paid = call("zop.O.order", {{"orderId", id}, {"payok", 1}});
    EXPECT_EQ(paid["data"]["coupon"].get<std::string>().size(), 10u);
    auto codes = call("zop.O.orders", {{"tohome", "N"}, {"state", "pay"}, {"offset", 0}});
    ASSERT_EQ(codes["data"].size(), 1u);
    EXPECT_EQ(codes["data"][0]["id"], id);
    EXPECT_EQ(call("zop.O.consume", {{"orderId", id}})["code"], 404);  // no such method
    // The resident shows the code; the shop uses it. The resident cannot consume it alone.
    EXPECT_TRUE(hasCode(call("zop.O.orderConsume", {{"orderId", id}}), 410));
    ASSERT_TRUE(gateway->shopStep(id, gw::OrderStates::ShopStep::consume));
    EXPECT_FALSE(gateway->shopStep(id, gw::OrderStates::ShopStep::consume)) << "a code is used once";
    EXPECT_EQ(call("zop.O.order", {{"orderId", id}, {"payok", 0}})["data"]["state"], "consume");
    EXPECT_EQ(call("zop.O.orders", {{"tohome", "N"}, {"state", "pay"}, {"offset", 0}})["data"].size(), 0u);
}

TEST_F(OrderMethods, RefundAndIntervention) {
    auto placed = call("zop.O.placeOrder", noodles());
    int64_t id = placed["data"]["id"];
    ASSERT_TRUE(gateway->confirmPayment(id));
    auto refund = call("zop.O.orderRefund", {{"orderId", id}, {"reason", 2}, {"desc", ""}, {"image", ""}});
    ASSERT_TRUE(hasCode(refund, 200));
    EXPECT_EQ(refund["data"]["state"], "refunding") << "a paid order is refunded at once";
    EXPECT_EQ(refund["data"]["coupon"], "");
    EXPECT_EQ(refund["data"]["refund_amount"], refund["data"]["price"]);
    EXPECT_EQ(refund["data"]["refund_reason"], "");
    gateway->withDatabase([&](gw::Database& db) {
        db.run("UPDATE orders SET state = 'delivering', refund_amount = '0.00' WHERE id = ?", {id});
    });
    refund = call("zop.O.orderRefund", {{"orderId", id}, {"reason", 1}, {"desc", "x"}, {"image", "a"}});
    ASSERT_TRUE(hasCode(refund, 200));
    EXPECT_EQ(refund["data"]["state"], "refundreq") << "the shop has the order: it decides";
    EXPECT_EQ(refund["data"]["refund_amount"], "0.00");
    EXPECT_TRUE(hasCode(
        call("zop.O.orderarbitrate", {{"orderId", id}, {"reason", 1}, {"desc", ""}, {"image", ""}}), 410));
    gateway->withDatabase(
        [&](gw::Database& db) { db.run("UPDATE orders SET state = 'refunddeny' WHERE id = ?", {id}); });
    auto arbitrating =
        call("zop.O.orderarbitrate", {{"orderId", id}, {"reason", 1}, {"desc", "x"}, {"image", "a,b"}});
    EXPECT_EQ(arbitrating["data"]["state"], "arbitrating");
    EXPECT_TRUE(
        hasCode(call("zop.o.orderComplain", {{"id", id}, {"reason", 1}, {"desc", ""}, {"image", ""}}), 200));
    EXPECT_EQ(call("zop.O.order", {{"orderId", id}, {"payok", 0}})["data"]["user_complain_time"], startTime);
}

TEST_F(OrderMethods, ListsAndOwnership) {
    auto first = call("zop.O.placeOrder", noodles());
    auto second = call("zop.O.placeOrder", laundry());
    ASSERT_TRUE(gateway->confirmPayment(second["data"]["id"]));
    struct Case {
        nlohmann::json body;
        size_t count;
    };
    const Case cases[] = {
        {{{"offset", 0}}, 2},
        {{{"tohome", ""}, {"offset", 0}}, 2},
        {{{"state", "unpay,pay,delivering"}, {"offset", 0}}, 2},
        {{{"state", "delivered"}, {"offset", 0}}, 0},
        {{{"tohome", "N"}, {"offset", 0}}, 1},
        {{{"offset", 10}}, 0},
    };
    for (const auto& c : cases) {
        auto list = call("zop.O.orders", c.body);
        ASSERT_TRUE(hasCode(list, 200));
        EXPECT_EQ(list["data"].size(), c.count) << c.body.dump();
    }
    auto stranger = signedIn(2);
    EXPECT_TRUE(hasCode(
        client->call("zop.O.order", {{"orderId", first["data"]["id"]}, {"payok", 0}}, stranger), 305));
    EXPECT_TRUE(
        hasCode(client->call("zop.O.cancelOrder", {{"orderId", first["data"]["id"]}}, stranger), 305));
    EXPECT_EQ(client->call("zop.O.orders", {{"offset", 0}}, stranger)["data"].size(), 0u);

    auto steward = call("zop.O.ordersteward", {{"orderId", first["data"]["id"]}});
    EXPECT_TRUE(matchesShape(steward["data"], ModelShapes::steward(), "steward"));
    auto repay = call("zop.O.replaceorder", {{"orderId", first["data"]["id"]}, {"service", "wx"}});
    ASSERT_TRUE(hasCode(repay, 200));
    EXPECT_TRUE(repay["data"]["wx_prepay_id"].is_string());
    // Paying again is read under "prepay_id", with the merchant and its parameters beside it.
    EXPECT_EQ(repay["data"]["prepay_id"], repay["data"]["wx_prepay_id"]);
    EXPECT_TRUE(repay["data"]["mch_id"].is_string());
    EXPECT_TRUE(repay["data"]["wxparam"].is_object());
}

TEST_F(OrderMethods, AFailureHalfWayChangesNothing) {
    int64_t before = sold(9);
    int64_t orders = 0;
    gateway->withDatabase([&](gw::Database& db) {
        orders = db.integer("SELECT COUNT(*) FROM orders");
        db.exec("DROP TABLE order_lines");
    });
    auto answer = call("zop.O.placeOrder", noodles());
    EXPECT_TRUE(hasCode(answer, 999500));
    EXPECT_EQ(sold(9), before);
    gateway->withDatabase(
        [&](gw::Database& db) { EXPECT_EQ(db.integer("SELECT COUNT(*) FROM orders"), orders); });
    EXPECT_TRUE(hasCode(client->call("zop.c.ad"), 200));  // and it keeps serving
}

TEST_F(OrderMethods, DeliverySlotsLieAhead) {
    auto slots = client->call("zop.o.getDeliveryTime");
    ASSERT_TRUE(hasCode(slots, 200));
    ASSERT_FALSE(slots["data"].empty());
    bool evening = false;
    for (const auto& s : slots["data"]) {
        EXPECT_GE(s["begin_time"].get<int64_t>(), startTime + 3600);
        EXPECT_LT(s["begin_time"], s["end_time"]);
        evening = evening || (s["begin_time"].get<int64_t>() + 8 * 3600) % 86400 == 19 * 3600;
    }
    EXPECT_TRUE(evening) << "an evening slot is offered";
}

}  // namespace
}  // namespace gwtest
