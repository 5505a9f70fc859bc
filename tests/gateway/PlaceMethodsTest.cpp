/*
 * Runs the gateway's calls about communities, notices, parcels, addresses, coins and cities
 * against the seeded demo world, and checks answer codes, values and the shape of returned models.
 * Requests go through the fixture's client; those for a resident also pass the options from
 * signedIn(), and signedIn(2) gives a second resident who must not reach the first one's data.
 * Three tests open the database directly, two to inspect seeded rows and one to lower a coin
 * balance. Expected ids and counts come from the seed, so a change there needs a matching change
 * here. Within a test, later steps often rely on what earlier calls changed.
 */
#include <algorithm>

#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"

namespace gwtest {
namespace {

using PlaceMethods = GatewayFixture;

// Keeps the order of the list, so comparing the result with expected ids checks sorting as well as
// membership. An empty or null list gives no ids; otherwise each item must carry a numeric id.
std::vector<int64_t> idsOf(const nlohmann::json& list) {
    std::vector<int64_t> ids;
    for (const auto& item : list) {
        ids.push_back(item["id"]);
    }
    return ids;
}

TEST_F(PlaceMethods, CommunityNoticesAndParts) {
    auto community = client->call("zop.l.community", {{"communityId", 1}});
    ASSERT_TRUE(hasCode(community, 200));
    EXPECT_TRUE(matchesShape(community["data"]["community"], ModelShapes::community(), "community"));
    // 305 is the answer for something the caller cannot find; other tests here expect it for
    // another resident's parcel and for an address already deleted.
    EXPECT_TRUE(hasCode(client->call("zop.l.community", {{"communityId", 77}}), 305));

    auto notices = client->call("zop.c.notices", {{"communityId", 1}, {"offset", 0}, {"limit", 10}});
    ASSERT_TRUE(hasCode(notices, 200));
    ASSERT_EQ(notices["data"].size(), 10u);  // a full first page; the community has more
    // The offset counts rows, not pages: of 14 notices, offset 10 skips the first ten and leaves
    // 4, although the limit allows 10.
    EXPECT_EQ(
        client->call("zop.c.notices", {{"communityId", 1}, {"offset", 10}, {"limit", 10}})["data"].size(),
        4u);
    for (const auto& n : notices["data"]) {
        EXPECT_TRUE(matchesShape(n, ModelShapes::notice(), "notice"));
    }
    EXPECT_TRUE(matchesShape(notices["data"][0]["steward"], ModelShapes::steward(), "steward"));
    // A limit of 1 shows that the caller's limit sets the page size, not a fixed ten.
    EXPECT_EQ(client->call("zop.c.notices", {{"communityId", 1}, {"offset", 0}, {"limit", 1}})["data"].size(),
              1u);

    auto parts = client->call("zop.c.getCommunityPart", {{"communityId", 1}});
    EXPECT_EQ(parts["data"], nlohmann::json({"东", "西"}));
    // With no parts to offer, the answer is a list of one placeholder key, not an empty list.
    // AddressBook sends the same key as the part of an address.
    auto none = client->call("zop.c.getCommunityPart", {{"communityId", 99}});
    EXPECT_EQ(none["data"], nlohmann::json({"zop_default_part_key"}));
}

TEST_F(PlaceMethods, CommunityLists) {
    struct Case {
        nlohmann::json body;
        std::vector<int64_t> ids;
    };
    // Each case pairs a request with the exact ids in their exact order. "%" must be matched as a
    // plain character: as a wildcard it would return all three communities. The quoted text is
    // likewise just a name that nothing bears. With a position the nearest comes first, so a point
    // beside community 3 gives 3, 2, 1. An offset past the end, or a city without communities, is
    // still a 200 with an empty list.
    const Case cases[] = {
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}}, {1, 2, 3}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}, {"name", "苑"}}, {1, 2, 3}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}, {"name", "嘉绿"}}, {2}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}, {"name", "%"}}, {}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}, {"name", "' OR 1=1 --"}}, {}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}, {"partnerId", 3}}, {1, 2}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 1}, {"lati", 30.327}, {"longi", 120.096}},
         {3, 2, 1}},
        {{{"vuz", 0}, {"offset", 10}, {"limit", 10}, {"cityId", 1}}, {}},
        {{{"vuz", 0}, {"offset", 0}, {"limit", 10}, {"cityId", 2}}, {}},
    };
    for (const auto& c : cases) {
        auto answer = client->call("zop.c.getCommunities", c.body);
        // A wrong code ends the whole test here, so the cases after it do not run; the dumped
        // request tells which one failed.
        ASSERT_TRUE(hasCode(answer, 200)) << c.body.dump();
        EXPECT_EQ(idsOf(answer["data"]), c.ids) << c.body.dump();
        for (const auto& community : answer["data"]) {
            EXPECT_TRUE(matchesShape(community, ModelShapes::community()));
        }
    }
    // The same two communities as the partnerId 3 case above: the shop's range decides both lists.
    EXPECT_EQ(idsOf(client->call("zop.c.getCommonCommunity", {{"partnerId", 3}, {"cityId", 1}})["data"]),
              (std::vector<int64_t>{1, 2}));
}

TEST_F(PlaceMethods, ServedPointCheck) {
    // One body serves all four calls and is changed step by step, so each call keeps what the
    // earlier ones set. The last two both ask for shop 3.
    nlohmann::json body = {{"poi", "B0FFDEMO1"},    {"name", "翠苑一区"}, {"type", ""},
                           {"address", ""},         {"distance", 0},      {"tel", ""},
                           {"pcode", ""},           {"pname", ""},        {"city_code", "0571"},
                           {"city_name", "杭州市"}, {"adcode", ""},       {"adname", ""},
                           {"lati", 30.28512},      {"longi", 120.12344}, {"partnerId", 0}};
    auto known = client->call("zop.c.getCommunityByPoi", body);
    ASSERT_TRUE(hasCode(known, 200));
    EXPECT_TRUE(matchesShape(known["data"], ModelShapes::poi(), "poi"));
    EXPECT_EQ(known["data"]["community_id"], 1);
    EXPECT_EQ(known["data"]["support_delivery"], 1);

    // With an id the gateway does not know, the coordinates have to lead to the community.
    body["poi"] = "ELSEWHERE-1";
    body["lati"] = 30.2860;  // a few hundred metres from the first community
    auto nearby = client->call("zop.c.getCommunityByPoi", body);
    ASSERT_TRUE(hasCode(nearby, 200));
    EXPECT_TRUE(matchesShape(nearby["data"], ModelShapes::poi(), "poi"));
    EXPECT_EQ(nearby["data"]["community_id"], 1);
    EXPECT_EQ(nearby["data"]["support_delivery"], 1);
    EXPECT_EQ(nearby["data"]["name"], "翠苑一区");

    // The point still resolves to community 3 while support_delivery turns 0: which community a
    // point belongs to and whether the shop serves it are answered separately.
    body["partnerId"] = 3;  // the laundry does not reach the third community
    body["lati"] = 30.32711;
    body["longi"] = 120.09623;
    auto unserved = client->call("zop.c.getCommunityByPoi", body);
    EXPECT_EQ(unserved["data"]["community_id"], 3);
    EXPECT_EQ(unserved["data"]["support_delivery"], 0);

    // About 36 km south of the previous point, so no community is near and community_id is 0.
    body["lati"] = 30.0;
    auto far = client->call("zop.c.getCommunityByPoi", body);
    EXPECT_EQ(far["data"]["community_id"], 0);
    EXPECT_EQ(far["data"]["support_delivery"], 0);
}

TEST_F(PlaceMethods, ParcelStation) {
    auto o = signedIn();
    // Two parcels wait at the own community's station and one at 嘉绿苑's; two are on their way to the door;
    // two are signed for.
    EXPECT_EQ(client->call("zop.l.getUnreadCount", nlohmann::json::object(), o)["data"], 5);
    auto list = client->call("zop.l.package", {{"offset", 0}, {"limit", 10}}, o);
    ASSERT_TRUE(hasCode(list, 200));
    // The five unread parcels and the two signed for: the plain list hides no state.
    ASSERT_EQ(list["data"].size(), 7u);
    std::vector<int64_t> waiting;
    for (const auto& p : list["data"]) {
        EXPECT_TRUE(matchesShape(p, ModelShapes::parcel(), "parcel"));
        if (p["state"] == "waiting") waiting.push_back(p["id"]);
    }
    // Must hold before the first two ids are read; the third parcel is left waiting.
    ASSERT_EQ(waiting.size(), 3u);
    int64_t first = waiting[0];
    int64_t second = waiting[1];

    // The first signing takes effect and the second is refused with 410, so the unread count falls
    // by one, from 5 to 4, and not by two.
    EXPECT_TRUE(hasCode(client->call("zop.l.signPackage", {{"packageId", first}}, o), 200));
    EXPECT_TRUE(hasCode(client->call("zop.l.signPackage", {{"packageId", first}}, o), 410));
    EXPECT_EQ(client->call("zop.l.getUnreadCount", nlohmann::json::object(), o)["data"], 4);

    auto addresses =
        client->call("zop.l.getPackageExpress", {{"packageId", second}, {"page", 0}, {"pagesize", 10}}, o);
    ASSERT_TRUE(hasCode(addresses, 200));
    ASSERT_EQ(addresses["data"].size(), 5u);  // the resident's addresses, in and out of courier cover
    EXPECT_TRUE(matchesShape(addresses["data"][0], ModelShapes::express(), "express"));
    int64_t expressId = addresses["data"][0]["id"];

    // Books the parcel that has not been signed for; the answer carries its new state and the
    // chosen address.
    auto booked =
        client->call("zop.l.appointToHome",
                     {{"packageId", second}, {"expectTime", startTime + 3600}, {"expressId", expressId}}, o);
    ASSERT_TRUE(hasCode(booked, 200));
    EXPECT_EQ(booked["data"]["state"], "delivering");
    EXPECT_EQ(booked["data"]["packageExpress"]["id"], expressId);
    // Two parcels were on their way and one was just booked, so a count of 4 means the filter also
    // takes in a parcel in another state.
    EXPECT_EQ(
        client->call("zop.l.package", {{"tohome", "Y"}, {"offset", 0}, {"limit", 10}}, o)["data"].size(), 4u);

    // Another resident cannot touch these parcels.
    auto stranger = signedIn(2);
    // Answered 305, as if the parcel did not exist, and not with the 410 its owner gets for a
    // parcel already signed for.
    EXPECT_TRUE(hasCode(client->call("zop.l.signPackage", {{"packageId", second}}, stranger), 305));
    EXPECT_EQ(client->call("zop.l.package", {{"offset", 0}, {"limit", 10}}, stranger)["data"].size(), 0u);
}

// The demo world's parcels as a station keeps them: each its own waybill, and a parcel signed for carries
// when, no earlier than it came and no later than now.
TEST_F(PlaceMethods, DemoParcelsHaveTheirOwnWaybillsAndTrueTimes) {
    std::vector<std::string> waybills;
    gateway->withDatabase([&](gw::Database& db) {
        for (const auto& p : db.rows("SELECT trackno, state, create_time, delivered_time FROM parcels")) {
            SCOPED_TRACE(p.dump());
            waybills.push_back(p["trackno"]);
            // A delivered_time of 0 stands for not signed for, so a delivered parcel without a
            // time fails the first check below.
            const int64_t came = p["create_time"], signedFor = p["delivered_time"];
            EXPECT_LE(came, startTime);
            if (p["state"] == "delivered") {
                EXPECT_GE(signedFor, came) << "signed for before it came (or never)";
                EXPECT_LE(signedFor, startTime);
            } else {
                EXPECT_EQ(signedFor, 0) << "not signed for yet";
            }
        }
    });
    // Keeps the duplicate check from passing on an empty or nearly empty table.
    ASSERT_GE(waybills.size(), 5u);
    // adjacent_find compares neighbours only, so equal waybills must be sorted next to each other
    // first.
    std::sort(waybills.begin(), waybills.end());
    EXPECT_EQ(std::adjacent_find(waybills.begin(), waybills.end()), waybills.end()) << "a waybill told twice";
}

// A house number in a community with parts reads as the 详细户号 screen composes it from the parts the
// community offers: "东苑3栋2单元301室" after the name of the address's point (the community's, or a service
// point's), as the address form writes an address, never a part the community does not offer ("东区").
TEST_F(PlaceMethods, DemoHouseNumbersReadAsTheirPartsCompose) {
    // Counted outside the lambda so that a query matching no rows fails at the end instead of
    // passing unchecked.
    int64_t checked = 0;
    gateway->withDatabase([&](gw::Database& db) {
        // The inner joins leave out an address whose community or point has no row, and the
        // condition leaves out those without a part or a room.
        const auto rows = db.rows(
            "SELECT e.express, e.part, e.building, e.unit, e.room, c.title, p.name AS point FROM expresses e "
            "JOIN communities c ON c.id = e.community_id JOIN pois p ON p.poi = e.poi "
            "WHERE e.part != '' AND e.room > 0");
        for (const auto& row : rows) {
            SCOPED_TRACE(row.dump());
            // Exactly 1 is expected: 0 means the community lacks the part, 2 that it is listed
            // twice.
            const int64_t offered = db.integer(
                "SELECT COUNT(*) FROM community_parts cp JOIN communities c ON c.id = cp.community_id "
                "WHERE c.title = ? AND cp.name = ?",
                {row["title"].get<std::string>(), row["part"].get<std::string>()});
            EXPECT_EQ(offered, 1) << "a part the community offers";
            // Point 翠苑一区, part 东, building 3, unit 2 and room 301 give "翠苑一区东苑3栋2单元301室". The
            // building is stored as text, the unit and room as numbers.
            const std::string composed = row["point"].get<std::string>() + row["part"].get<std::string>() +
                                         "苑" + row["building"].get<std::string>() + "栋" +
                                         std::to_string(row["unit"].get<int64_t>()) + "单元" +
                                         std::to_string(row["room"].get<int64_t>()) + "室";
            // rfind from position 0 can match only at the start, so this is a prefix test: the
            // address may go on after the room.
            EXPECT_EQ(row["express"].get<std::string>().rfind(composed, 0), 0u) << composed;
            ++checked;
        }
    });
    EXPECT_GE(checked, 6);
}

TEST_F(PlaceMethods, ADeliveryToTheDoorCostsTwoCoins) {
    auto o = signedIn();
    // Asks the gateway anew each time, so it shows the balance after the latest booking, as text
    // with two decimals.
    const auto score = [&] {
        return client->call("zop.u.tokenLogin", {{"blackBox", ""}}, o)["data"]["score"];
    };
    const auto waiting = [&] {
        std::vector<int64_t> ids;
        const auto list = client->call("zop.l.package", {{"offset", 0}, {"limit", 10}}, o);
        for (const auto& p : list["data"]) {
            if (p["state"] == "waiting") ids.push_back(p["id"]);
        }
        return ids;
    };
    // Uses the first address offered for the parcel, so the resident needs at least one. Returns
    // the whole answer, letting the caller check for success or refusal.
    const auto book = [&](int64_t parcel) {
        const auto addresses =
            client->call("zop.l.getPackageExpress", {{"packageId", parcel}, {"page", 0}, {"pagesize", 1}}, o);
        return client->call("zop.l.appointToHome",
                            {{"packageId", parcel},
                             {"expectTime", startTime + 3600},
                             {"expressId", addresses["data"][0]["id"]}},
                            o);
    };
    EXPECT_EQ(score(), "12.00");
    const auto parcels = waiting();
    ASSERT_GE(parcels.size(), 2u);
    ASSERT_TRUE(hasCode(book(parcels[0]), 200));
    EXPECT_EQ(score(), "10.00");

    // Too few coins: refused, the parcel keeps waiting and nothing is taken.
    gateway->withDatabase([](gw::Database& db) {
        // Balances are in hundredths of a coin: 10.00 is 1000, so 801 is spent and 199 stays, one
        // hundredth short of the price of 2.00.
        ASSERT_TRUE(gw::Coins::spend(db, 1, gw::Coins::balance(db, 1) - 199, "兑换", startTime));
    });
    const auto refused = book(parcels[1]);
    EXPECT_TRUE(hasCode(refused, 410));
    EXPECT_EQ(refused["msg"], "金币不足，无法预约上门");
    EXPECT_EQ(score(), "1.99");
    // parcels was read before the first booking, so one fewer means that only that booking took a
    // parcel off the waiting list.
    EXPECT_EQ(waiting().size(), parcels.size() - 1);
}

TEST_F(PlaceMethods, AddressBook) {
    auto o = signedIn();
    nlohmann::json address = {{"communityId", 2},
                              {"express", "嘉绿苑5幢"},
                              {"name", "王五"},
                              {"mobile", "13911112222"},
                              {"poi", "B0FFDEMO2"},
                              {"expressType", 0},
                              {"part", "zop_default_part_key"},
                              {"building", "5"},
                              {"unit", 1},
                              {"room", 502}};
    auto added = client->call("zop.c.addexpress", address, o);
    ASSERT_TRUE(hasCode(added, 200));
    EXPECT_TRUE(matchesShape(added["data"], ModelShapes::express(), "express"));
    EXPECT_EQ(added["data"]["room"], 502);
    EXPECT_EQ(added["data"]["poiInfo"]["community_id"], 2);
    int64_t id = added["data"]["id"];

    // Works on a copy, because the valid address is edited and sent again below.
    nlohmann::json bad = address;
    bad["mobile"] = "123";
    EXPECT_TRUE(hasCode(client->call("zop.c.addexpress", bad, o), 410));

    // Only shops serving the address's community deliver there; the laundry reaches communities 1 and 2.
    auto forLaundry =
        client->call("zop.c.getExpresses",
                     {{"partnerId", 3}, {"deliverable", 0}, {"cityId", 1}, {"offset", 0}, {"limit", 10}}, o);
    // The resident's five seeded addresses and the one just added; the one refused for its mobile
    // number was not kept. With deliverable 0 the list includes addresses the shop cannot reach
    // and marks them.
    ASSERT_EQ(forLaundry["data"].size(), 6u);
    EXPECT_EQ(std::count_if(forLaundry["data"].begin(), forLaundry["data"].end(),
                            [](const nlohmann::json& row) { return row["deliverable"] == 0; }),
              2);  // the seeded addresses at 三墩新苑 lie outside its range
    // Moves the address from community 2, which the laundry serves, to community 3, which it does
    // not. expressId names the address to change, and partnerId the shop that deliverable is
    // judged for.
    address["communityId"] = 3;
    address["expressId"] = id;
    address["partnerId"] = 3;
    address.erase("room");  // without a room the house number is dropped
    auto edited = client->call("zop.c.editExpress", address, o);
    ASSERT_TRUE(hasCode(edited, 200));
    EXPECT_EQ(edited["data"]["deliverable"], 0);
    EXPECT_EQ(edited["data"]["room"], 0);
    EXPECT_EQ(edited["data"]["part"], "");
    // With deliverable 1 the unreachable addresses are left out. Before the edit four would have
    // qualified; the moved one no longer does.
    auto deliverable =
        client->call("zop.c.getExpresses",
                     {{"partnerId", 3}, {"deliverable", 1}, {"cityId", 1}, {"offset", 0}, {"limit", 10}}, o);
    EXPECT_EQ(deliverable["data"].size(), 3u);  // the seeded addresses in its range

    auto proposal = client->call("zop.c.getDefaultExpress", {{"expressId", id}, {"partnerId", 3}}, o);
    ASSERT_TRUE(hasCode(proposal, 200));
    EXPECT_NE(proposal["data"]["id"], id);  // the undeliverable choice is replaced by a deliverable one
    EXPECT_EQ(proposal["data"]["deliverable"], 1);

    auto stranger = signedIn(2);
    // The stranger tries while the address still exists, so this 305 comes from ownership. The
    // owner's second try gets the same code because the address is gone.
    EXPECT_TRUE(hasCode(client->call("zop.c.deleteExpress", {{"id", id}}, stranger), 305));
    EXPECT_TRUE(hasCode(client->call("zop.c.deleteExpress", {{"id", id}}, o), 200));
    EXPECT_TRUE(hasCode(client->call("zop.c.deleteExpress", {{"id", id}}, o), 305));
}

TEST_F(PlaceMethods, Cities) {
    auto cities = client->call("zop.c.getCities");
    ASSERT_TRUE(hasCode(cities, 200));
    // Every city by id, open or still to come (listed, but refused by code).
    ASSERT_EQ(cities["data"].size(), 3u);
    EXPECT_TRUE(matchesShape(cities["data"][0], ModelShapes::city(), "city"));
    EXPECT_EQ(cities["data"][0]["is_open"], 1);
    EXPECT_EQ(cities["data"][1]["name"], "宁波");
    EXPECT_EQ(cities["data"][1]["is_open"], 0);
    EXPECT_EQ(client->call("zop.c.getCityByCode", {{"code", "0571"}})["data"]["name"], "杭州");
    EXPECT_EQ(cities["data"][2]["is_open"], 1);
    EXPECT_EQ(client->call("zop.c.getCityByCode", {{"code", "021"}})["data"]["name"], "上海");
    // 0574 is the area code of 宁波, listed above but not open; 010 belongs to no city in the list.
    // Both get the same refusal.
    for (const char* code : {"010", "0574"}) {
        EXPECT_TRUE(hasCode(client->call("zop.c.getCityByCode", {{"code", code}}), 305)) << code;
    }
}

}  // namespace
}  // namespace gwtest
