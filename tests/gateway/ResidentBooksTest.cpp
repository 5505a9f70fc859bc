// The books the gateway keeps for a resident: who is new, coins earned and spent, groups that form or are
// closed, the delivery days, consumption codes that run out, and the demo world agreeing with its promises.
#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DeliveryDays.h"
#include "gateway/lib/DemoOrders.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/WebPages.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/TestSigner.h"

#include <functional>
#include <map>
#include <regex>

namespace gwtest {
namespace {

using Step = gw::OrderStates::ShopStep;

constexpr int64_t day = 86400;

class ResidentBooks : public GatewayFixture {
  protected:
    // A resident who signs in for the first time with an SMS code (which registers them), with a copy of the
    // demo resident's delivery address in the courier cover; returns their options, `address` its id.
    GatewayClient::Options newResident(const std::string& mobile) {
        client->call(
            "zop.c.sendSms",
            {{"mobile", mobile}, {"smsType", "login"}, {"smsSign", TestSigner::md5(mobile + smsSalt)}});
        const auto answer =
            client->call("zop.u.login", {{"mobile", mobile},
                                         {"password", ""},
                                         {"verifycode", gateway->smsCode(mobile).value_or("")},
                                         {"blackBox", ""}});
        GatewayClient::Options o;
        EXPECT_TRUE(hasCode(answer, 200)) << answer.dump();
        if (!answer["data"].is_object()) return o;
        o.userId = std::to_string(answer["data"]["id"].get<int64_t>());
        o.token = answer["data"]["token"];
        gateway->withDatabase([&](gw::Database& db) {
            db.run(
                "INSERT INTO expresses (user_id, community_id, name, mobile, express, poi, create_time) "
                "SELECT "
                "?, community_id, name, ?, express, poi, create_time FROM expresses WHERE id = 1",
                {std::stoll(o.userId), mobile});
            address = db.lastInsertId();
        });
        addresses[o.userId] = address;
        return o;
    }
    // A flash-sale order of `quantity` pork bellies (32.00 each; the city's courier fee 8.00 below 99.00) to
    // the resident's address.
    nlohmann::json pork(int64_t quantity, const char* fee, const char* price) const {
        return porkBellyOrder(quantity, address, fee, price);
    }
    // Opens (groupId 0) or joins a group of `setting`.
    nlohmann::json groupOrder(const GatewayClient::Options& o, int64_t setting, int64_t groupId) const {
        return client->call("zop.g.placeOrder",
                            {{"groupBuyId", groupId},
                             {"groupBuySettingId", setting},
                             {"is_collection", 0},
                             {"service", "alipay"},
                             {"express_id", addresses.at(o.userId)},
                             {"expect_time", startTime + day},
                             {"expect_end_time", startTime + day + 3600},
                             {"udid", ""},
                             {"blackBox", ""}},
                            o);
    }
    nlohmann::json profile(const GatewayClient::Options& o) const {
        return client->call("zop.u.tokenLogin", {{"blackBox", ""}}, o)["data"];
    }
    std::string stateOf(int64_t orderId) {
        std::string state;
        gateway->withDatabase([&](gw::Database& db) {
            state = db.row("SELECT state FROM orders WHERE id = ?", {orderId})
                        .value()["state"]
                        .get<std::string>();
        });
        return state;
    }
    // The shop gives a paid order's money back in full.
    void refundInFull(int64_t orderId) {
        ASSERT_TRUE(gateway->shopStep(orderId, Step::refuse));
        ASSERT_TRUE(gateway->shopStep(orderId, Step::refund));
    }

    int64_t address = 0;  // the newest resident's
    std::map<std::string, int64_t> addresses;
};

TEST_F(ResidentBooks, AResidentIsNewUntilAnOrderIsPaidAndStaysSoAfterARefund) {
    const auto o = newResident("13912345001");
    int64_t kept = 0;  // the order paid, later refunded
    struct Case {
        const char* what;
        std::function<void()> step;
        bool isNew;
    };
    const Case cases[] = {
        {"registered", [] {}, true},
        {"an order placed, not paid",
         [&] { ASSERT_TRUE(hasCode(client->call("zop.O.placeOrder", pork(2, "0.00", "64.00"), o), 200)); },
         true},
        {"the unpaid order run out", [&] { clock->fetch_add(16 * 60); }, true},
        {"an order paid",
         [&] {
             const auto placed = client->call("zop.O.placeOrder", pork(2, "0.00", "64.00"), o);
             kept = placed["data"]["id"];
             ASSERT_TRUE(gateway->confirmPayment(kept));
         },
         false},
        {"that order refunded", [&] { refundInFull(kept); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.step();
        // The flash-sale shop's free delivery and the goods for new users only ask the same question.
        const auto free = client->call("zop.O.placeOrder", pork(1, "0.00", "32.00"), o);
        EXPECT_TRUE(hasCode(free, c.isNew ? 200 : 410)) << free.dump();
        const auto charged = client->call("zop.O.placeOrder", pork(1, "8.00", "40.00"), o);
        EXPECT_TRUE(hasCode(charged, c.isNew ? 410 : 200)) << charged.dump();
        for (const auto* placed : {&free, &charged}) {
            if ((*placed)["code"] == 200) {
                client->call("zop.O.cancelOrder", {{"orderId", (*placed)["data"]["id"]}}, o);
            }
        }
        // Tomatoes are for new residents only (7.80, a new resident's delivery free).
        auto tomatoes = pork(1, c.isNew ? "0.00" : "8.00", c.isNew ? "7.80" : "15.80");
        tomatoes["teamIds"] = R"([{"team_id":5,"quantity":1}])";
        const auto bought = client->call("zop.O.placeOrder", tomatoes, o);
        EXPECT_EQ(bought["code"], c.isNew ? 200 : 514) << bought.dump();
        if (bought["code"] == 200) {
            client->call("zop.O.cancelOrder", {{"orderId", bought["data"]["id"]}}, o);
        }
        EXPECT_EQ(profile(o)["has_pay"], c.isNew ? 0 : 1);
    }
}

// A group buy is an order like any other: paid first, it ends the free first delivery, and the flash-sale
// order the resident then confirms with the new resident's figures is refused with the charged ones.
TEST_F(ResidentBooks, AGroupBuyPaidFirstEndsTheFreeFirstDelivery) {
    const auto o = newResident("13912345007");
    const auto joined = groupOrder(o, 1, gw::DemoOrders::leaderGroupId);
    ASSERT_TRUE(hasCode(joined, 200)) << joined.dump();
    EXPECT_EQ(profile(o)["has_pay"], 0) << "placed, not yet paid";
    ASSERT_TRUE(gateway->confirmPayment(joined["data"]["id"]));
    EXPECT_EQ(profile(o)["has_pay"], 1);
    const auto free = client->call("zop.O.placeOrder", pork(1, "0.00", "32.00"), o);
    EXPECT_TRUE(hasCode(free, 410)) << free.dump();
    EXPECT_EQ(free["data"]["delivery_fee"], "8.00");
    EXPECT_EQ(free["data"]["price"], "40.00");
    EXPECT_TRUE(hasCode(client->call("zop.O.placeOrder", pork(1, "8.00", "40.00"), o), 200));
}

TEST_F(ResidentBooks, CoinsAreEarnedAndSpentAsTheirMessagesTell) {
    const auto o = newResident("13912345002");
    EXPECT_EQ(profile(o)["score"], "10.00") << "registering earns " << gw::Coins::registrationGift / 100;

    const auto first = client->call("zop.O.placeOrder", pork(1, "0.00", "32.00"), o)["data"];
    ASSERT_TRUE(gateway->confirmPayment(first["id"]));
    const auto second = client->call("zop.O.placeOrder", pork(2, "8.00", "72.00"), o)["data"];
    ASSERT_TRUE(gateway->confirmPayment(second["id"]));
    const auto paid = client->call("zop.O.order", {{"orderId", second["id"]}, {"payok", 1}}, o)["data"];
    EXPECT_EQ(paid["scorereturn"], "72") << "what the payment result promises";
    EXPECT_EQ(profile(o)["score"], "114.00");

    refundInFull(first["id"]);
    EXPECT_EQ(profile(o)["score"], "82.00") << "a refunded order's coins go back";

    gateway->withDatabase([&](gw::Database& db) {
        db.run(
            "INSERT INTO parcels (user_id, community_id, create_time, express, state) VALUES (?, 1, ?, "
            "'顺丰速运', "
            "'waiting')",
            {std::stoll(o.userId), startTime});
    });
    const auto parcel = client->call("zop.l.package", {{"offset", 0}, {"limit", 10}}, o)["data"][0];
    ASSERT_TRUE(hasCode(
        client->call("zop.l.appointToHome",
                     {{"packageId", parcel["id"]}, {"expectTime", startTime + 3600}, {"expressId", address}},
                     o),
        200));
    EXPECT_EQ(profile(o)["score"], "80.00") << "a parcel brought to the door costs two coins";

    // The coin messages are the balance's history: their amounts add up to it.
    const auto messages =
        client->call("zop.u.getMessagesByUserId", {{"limit", 20}, {"offset", 0}}, o)["data"];
    int64_t told = 0, count = 0;
    const std::regex amount(R"(([+-])(\d+)枚金币$)");
    for (const auto& m : messages) {
        std::smatch found;
        const std::string content = m["content"];
        if (m["type"] != "score" || !std::regex_search(content, found, amount)) continue;
        told += (found[1] == "+" ? 1 : -1) * std::stoll(found[2]);
        ++count;
    }
    EXPECT_EQ(count, 5) << "registration, two purchases, a refund, a booking";
    EXPECT_EQ(told, 80);
}

// The refreshed user carries the balance as the shops' time has passed: a refund paid back since the last
// order call has taken its coins back.
TEST_F(ResidentBooks, TheRefreshedUserCarriesTheCoinsOfARefundPaidBackSince) {
    auto acting = options();
    acting.shopsAct = true;
    restart(acting);
    const auto o = newResident("13912345007");
    const auto order = client->call("zop.O.placeOrder", pork(1, "0.00", "32.00"), o)["data"];
    ASSERT_TRUE(gateway->confirmPayment(order["id"]));
    EXPECT_EQ(profile(o)["score"], "42.00") << "registration and the order";
    // Asked for before the shop takes it on: the money goes back on the shops' next step.
    ASSERT_TRUE(
        hasCode(client->call("zop.O.orderRefund",
                             {{"orderId", order["id"]}, {"reason", 0}, {"desc", ""}, {"image", ""}}, o),
                200));
    clock->fetch_add(3600);
    EXPECT_EQ(profile(o)["score"], "10.00") << "no order call in between";
    EXPECT_EQ(stateOf(order["id"]), "refunded");
}

TEST_F(ResidentBooks, CoinsNeverGoBelowZero) {
    const auto o = newResident("13912345003");
    const int64_t user = std::stoll(o.userId);
    const auto order = client->call("zop.O.placeOrder", pork(1, "0.00", "32.00"), o)["data"];
    ASSERT_TRUE(gateway->confirmPayment(order["id"]));
    gateway->withDatabase([&](gw::Database& db) {
        EXPECT_EQ(gw::Coins::balance(db, user), 4200);
        EXPECT_FALSE(gw::Coins::spend(db, user, 4201, "兑换", startTime)) << "more than the balance";
        EXPECT_EQ(gw::Coins::balance(db, user), 4200);
        EXPECT_TRUE(gw::Coins::spend(db, user, 4000, "兑换", startTime));
    });
    // The refund would take back 32 coins; 2 are left.
    refundInFull(order["id"]);
    EXPECT_EQ(profile(o)["score"], "0.00");
}

TEST_F(ResidentBooks, AGroupsOrdersWaitUntilItFormsAndAGroupThatDoesNotIsRefunded) {
    auto acting = options();
    acting.shopsAct = true;
    restart(acting);
    // Setting 6 groups two; its item costs 4.50.
    const auto opener = newResident("13912345004");
    const auto answer = groupOrder(opener, 6, 0);
    ASSERT_TRUE(hasCode(answer, 200)) << answer.dump();
    const auto opened = answer["data"];
    ASSERT_TRUE(gateway->confirmPayment(opened["id"]));
    const int64_t group = opened["groupbuy_id"];
    clock->fetch_add(3600);
    client->call("zop.O.order", {{"orderId", opened["id"]}, {"payok", 0}}, opener);
    EXPECT_EQ(stateOf(opened["id"]), "pay") << "an hour later the group still waits for its second member";

    const auto joiner = newResident("13912345005");
    const auto joining = groupOrder(joiner, 6, group);
    ASSERT_TRUE(hasCode(joining, 200)) << joining.dump();
    const auto joined = joining["data"];
    ASSERT_TRUE(gateway->confirmPayment(joined["id"]));
    clock->fetch_add(120);
    client->call("zop.O.order", {{"orderId", opened["id"]}, {"payok", 0}}, opener);
    EXPECT_EQ(stateOf(opened["id"]), "delivering") << "formed: the shop takes both on";
    EXPECT_EQ(stateOf(joined["id"]), "delivering");

    // A group that stays alone past its day is closed: its paid order refunded in full, coins taken back,
    // and an unpaid one cancelled.
    const auto opening = groupOrder(opener, 6, 0);
    ASSERT_TRUE(hasCode(opening, 200)) << opening.dump();
    const auto lonely = opening["data"];
    ASSERT_TRUE(gateway->confirmPayment(lonely["id"]));
    const auto waiting = groupOrder(joiner, 6, lonely["groupbuy_id"])["data"];
    const std::string before = profile(opener)["score"];
    clock->fetch_add(day + 60);
    const auto closed =
        client->call("zop.O.order", {{"orderId", lonely["id"]}, {"payok", 0}}, opener)["data"];
    EXPECT_EQ(closed["state"], "refunded");
    EXPECT_EQ(closed["refund_amount"], "4.50");
    EXPECT_EQ(stateOf(waiting["id"]), "cancel");
    EXPECT_EQ(std::stod(profile(opener)["score"].get<std::string>()), std::stod(before) - 4);
    EXPECT_EQ(stateOf(opened["id"]), "delivering2") << "the formed group goes on";
}

// A group whose opening order is closed unpaid, by its resident or by the time to pay running out, is called
// off with it: gone from the list and its shared page, not to be joined, not counted among the groups its
// resident opened (setting 1 allows two), and a member who paid meanwhile has the money back.
TEST_F(ResidentBooks, AGroupWhoseOpeningOrderClosesUnpaidIsCalledOff) {
    struct Case {
        const char* what;
        const char* opener;
        const char* member;
        const char* late;  // who comes to join once it is called off
        std::function<void(const GatewayClient::Options&, int64_t order)> close;
    };
    const Case cases[] = {
        {"cancelled by its resident", "13912345031", "13912345032", "13912345035",
         [&](const GatewayClient::Options& o, int64_t order) {
             ASSERT_TRUE(hasCode(client->call("zop.O.cancelOrder", {{"orderId", order}}, o), 200));
         }},
        {"not paid in time", "13912345033", "13912345034", "13912345036",
         [&](const GatewayClient::Options&, int64_t) { clock->fetch_add(gw::Orders::payWindow + 60); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto opener = newResident(c.opener);
        const auto opening = groupOrder(opener, 1, 0);
        ASSERT_TRUE(hasCode(opening, 200)) << opening.dump();
        const int64_t order = opening["data"]["id"];
        const int64_t group = opening["data"]["groupbuy_id"];
        const std::string id = std::to_string(group);
        const std::string joinLink = "quilvane://placeorder?id=" + id + "'";
        EXPECT_NE(client->get("/h5/groupbuy.html").body.find(joinLink), std::string::npos) << "listed";
        EXPECT_NE(client->get("/group/group.html?id=" + id).body.find(joinLink), std::string::npos);
        const auto member = newResident(c.member);
        const auto joined = groupOrder(member, 0, group);
        ASSERT_TRUE(hasCode(joined, 200)) << joined.dump();
        ASSERT_TRUE(gateway->confirmPayment(joined["data"]["id"]));

        c.close(opener, order);
        EXPECT_EQ(client->get("/h5/groupbuy.html").body.find(joinLink), std::string::npos) << "still listed";
        EXPECT_EQ(client->get("/group/group.html?id=" + id).status, 404);
        EXPECT_EQ(stateOf(order), "cancel");
        const auto refunded =
            client->call("zop.O.order", {{"orderId", joined["data"]["id"]}, {"payok", 0}}, member)["data"];
        EXPECT_EQ(refunded["state"], "refunded");
        EXPECT_EQ(refunded["refund_amount"], "29.90");
        EXPECT_TRUE(hasCode(client->call("zop.g.getGroupBuyDetail", {{"id", id}}), 305));
        EXPECT_TRUE(hasCode(groupOrder(newResident(c.late), 0, group), 305)) << "joined after all";
        // Two groups more may be opened: the one called off does not count.
        for (const int code : {200, 200, 410}) {
            const auto another = groupOrder(opener, 1, 0);
            EXPECT_TRUE(hasCode(another, code)) << another.dump();
        }
    }
}

// The group page states its own rules (the group's size, how many groups a resident opens); the daily limit
// of the same item at the flash-sale shop is that shop's, not the group's.
TEST_F(ResidentBooks, JoiningAGroupIsHeldToTheGroupsRulesNotTheShopsDailyLimit) {
    const auto o = newResident("13912345006");
    const auto apples = [&](int64_t quantity) {
        nlohmann::json order = pork(quantity, "0.00", "59.80");
        order["teamIds"] = R"([{"team_id":1,"quantity":)" + std::to_string(quantity) + "}]";
        return client->call("zop.O.placeOrder", order, o);
    };
    const auto bought = apples(2);
    ASSERT_TRUE(hasCode(bought, 200)) << bought.dump();
    ASSERT_TRUE(gateway->confirmPayment(bought["data"]["id"]));
    EXPECT_TRUE(hasCode(apples(1), 514)) << "the shop's own limit of two a day still holds at the shop";
    const auto joined = groupOrder(o, 1, gw::DemoOrders::leaderGroupId);
    EXPECT_TRUE(hasCode(joined, 200)) << joined.dump();
    EXPECT_TRUE(hasCode(groupOrder(o, 1, gw::DemoOrders::leaderGroupId), 410)) << "once per group";
}

TEST_F(ResidentBooks, FlashSaleGoodsAreHandedOverNoEarlierThanTheirRange) {
    for (const int64_t speed : {int64_t{1}, int64_t{60}}) {
        SCOPED_TRACE(speed);
        auto acting = options();
        acting.shopsAct = true;
        acting.shopsSpeed = speed;
        restart(acting);
        const auto o = newResident("1391234502" + std::to_string(speed % 10));
        auto body = pork(1, "0.00", "32.00");
        body["expect_time"] = clock->load() + day;  // the range begins a day after the payment
        body["expect_end_time"] = clock->load() + day + 3600;
        const auto placed = client->call("zop.O.placeOrder", body, o);
        ASSERT_TRUE(hasCode(placed, 200)) << placed.dump();
        const int64_t id = placed["data"]["id"];
        const int64_t paidAt = clock->load();
        ASSERT_TRUE(gateway->confirmPayment(id));
        const auto handedOver = [&](int64_t at) {
            clock->store(at);
            const auto order = client->call("zop.O.order", {{"orderId", id}, {"payok", 0}}, o)["data"];
            return order["state"] == "delivering2" && order["hasdistribution"] != 0;
        };
        // Taken on and sent on the shops' usual clock, then held until the range comes.
        EXPECT_FALSE(handedOver(paidAt + 60 / speed));
        EXPECT_FALSE(handedOver(paidAt + 240 / speed));
        EXPECT_EQ(stateOf(id), "delivering2");
        EXPECT_FALSE(handedOver(paidAt + day / speed - 1));
        EXPECT_TRUE(handedOver(paidAt + day / speed));
    }
}

TEST_F(ResidentBooks, TheGroupListShowsEachOpenGroupAndJoinsIt) {
    // As a neighbour of nobody (no token), as the demo resident who leads group 1, and as the leader of the
    // neighbour's group who has joined nothing else.
    const auto agentOf = [](const GatewayClient::Options& who) {
        return "Quilvane/1.0 (token " + who.token + "; joker1 ; iPhone; iOS 17; Scale/2.00)";
    };
    const std::string guest = client->get("/h5/groupbuy.html").body;
    const std::string resident = client->get("/h5/groupbuy.html", agentOf(signedIn(1))).body;
    struct Case {
        const std::string* page;
        int64_t group;
        const char* leader;  // as the row names them
        const char* needs;   // "" when not listed
        bool joinable;
    };
    const Case cases[] = {
        {&guest, 1, "团长 138****0000", "已有0人参团，还差3人", true},
        {&guest, gw::DemoOrders::leaderGroupId, "团长 138****0003", "已有2人参团，还差1人", true},
        {&guest, 4, "", "", false},  // full
        {&guest, 5, "", "", false},  // its day has passed
        {&resident, 1, "我开的团", "已有0人参团，还差3人", false},
        {&resident, gw::DemoOrders::leaderGroupId, "团长 138****0003", "已有2人参团，还差1人", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << (c.page == &guest ? " (guest)" : ""));
        const std::string& page = *c.page;
        const std::string link = "quilvane://placeorder?id=" + std::to_string(c.group) + "'";
        EXPECT_EQ(page.find(link) != std::string::npos, c.joinable);
        if (std::string(c.needs).empty()) continue;
        // The row: from its leader to the end of its texts.
        const auto at = page.find(c.leader);
        ASSERT_NE(at, std::string::npos) << c.leader;
        const auto rowStart = page.rfind("<div class='row'>", at);
        const std::string row = page.substr(rowStart, page.find("</div></div>", at) - rowStart);
        EXPECT_NE(row.find("烟台红富士苹果"), std::string::npos) << row;
        EXPECT_NE(row.find(c.needs), std::string::npos) << row;
    }
    EXPECT_EQ(guest.find("quilvane://groupbuy?"), std::string::npos)
        << "a row opens its group, not a setting";
    EXPECT_NE(resident.find("等待邻居参团"), std::string::npos) << "the resident's own group says so";
    EXPECT_EQ(gw::WebPages::tokenOfAgent("Quilvane/1.0 (token ; joker1 x; iPhone)"), "");
    EXPECT_EQ(gw::WebPages::tokenOfAgent("Quilvane/1.0 (token abc; joker1 x; iPhone)"), "abc");
    EXPECT_EQ(gw::WebPages::tokenOfAgent("Mozilla/5.0"), "");
}

TEST(DeliveryDays, TheNextDaysRangesEachOnce) {
    // 2026-12-14 00:00 in Beijing.
    constexpr int64_t midnight = 1797177600;
    const int64_t tomorrow = midnight + day;
    for (const int64_t minutes :
         {int64_t{0}, int64_t{7 * 60}, int64_t{8 * 60 + 1}, int64_t{18 * 60 + 30}, int64_t{23 * 60 + 59}}) {
        const int64_t now = midnight + minutes * 60;
        SCOPED_TRACE(minutes);
        EXPECT_EQ(gw::DeliveryDays::day(now), tomorrow);
        EXPECT_EQ(gw::DeliveryDays::promise(now), tomorrow + 21 * 3600);
        const auto slots = gw::DeliveryDays::slots(now);
        ASSERT_EQ(slots.size(), 3u);
        const int64_t begins[] = {9, 14, 19}, ends[] = {12, 18, 21};
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i]["begin_time"], tomorrow + begins[i] * 3600);
            EXPECT_EQ(slots[i]["end_time"], tomorrow + ends[i] * 3600);
            EXPECT_GE(slots[i]["begin_time"].get<int64_t>(), now + 3600) << "none past or about to begin";
        }
    }
}

TEST_F(ResidentBooks, TheDemoWorldKeepsItsPromises) {
    // The delivery panel's slots are the delivery day's, and the flash-sale goods on sale promise that day.
    EXPECT_EQ(client->call("zop.o.getDeliveryTime", nlohmann::json::object())["data"],
              gw::DeliveryDays::slots(startTime));
    gateway->withDatabase([](gw::Database& db) {
        const auto promised = db.rows(
            "SELECT t.id, t.end_time FROM teams t JOIN partners p ON p.id = t.partner_id WHERE p.vuz <> 0 "
            "AND "
            "t.begin_time <= ? AND t.expire_time >= ?",
            {startTime, startTime});
        ASSERT_FALSE(promised.empty());
        for (const auto& team : promised) {
            EXPECT_EQ(team["end_time"], gw::DeliveryDays::promise(startTime)) << team["id"];
        }
        // Every link into the food and to-home service pages names one of the page's own tabs.
        for (const auto& banner : db.rows("SELECT url FROM banners WHERE url LIKE 'quilvane://food?%' OR url "
                                          "LIKE 'quilvane://tohome_service?%'")) {
            const std::string url = banner["url"];
            std::smatch found;
            ASSERT_TRUE(std::regex_search(url, found, std::regex(R"(group_id=(\d+))"))) << url;
            const int64_t page = url.find("food") != std::string::npos ? 2 : 3;
            EXPECT_EQ(db.integer("SELECT parent_id FROM categories WHERE id = ?", {std::stoll(found[1])}),
                      page)
                << url;
        }
        // Whoever paid an order is no longer new.
        EXPECT_EQ(
            db.integer("SELECT COUNT(*) FROM users u WHERE has_pay = 0 AND EXISTS (SELECT 1 FROM orders "
                       "o WHERE o.user_id = u.id AND o.pay_time <> 0)"),
            0);
    });
}

TEST_F(ResidentBooks, AnExpiredConsumptionCodeIsNotTaken) {
    struct Case {
        int64_t expiresIn;
        bool taken;
    };
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{day, true}}) {
        const auto placed = client->call("zop.O.placeOrder", laundryOrder("TEST"), signedIn())["data"];
        ASSERT_TRUE(gateway->confirmPayment(placed["id"]));
        gateway->withDatabase([&](gw::Database& db) {
            db.run("UPDATE orders SET expire_time = ? WHERE id = ?",
                   {startTime + c.expiresIn, placed["id"].get<int64_t>()});
        });
        EXPECT_EQ(gateway->shopStep(placed["id"], Step::consume), c.taken) << c.expiresIn;
        EXPECT_EQ(stateOf(placed["id"]), c.taken ? "consume" : "pay") << c.expiresIn;
    }
}

}  // namespace
}  // namespace gwtest
