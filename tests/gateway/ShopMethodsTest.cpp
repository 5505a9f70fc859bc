#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"

#include <algorithm>
#include <string>

namespace gwtest {
namespace {

using ShopMethods = GatewayFixture;

::testing::AssertionResult allMatch(const nlohmann::json& list, const Shape& shape,
                                    const std::string& where) {
    if (!list.is_array()) {
        return ::testing::AssertionFailure() << where << " is not a list";
    }
    for (size_t i = 0; i < list.size(); ++i) {
        auto result = matchesShape(list[i], shape, where + "[" + std::to_string(i) + "]");
        if (!result) {
            return result;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(ShopMethods, HomePageCarriesEveryBlock) {
    auto answer = client->call("zop.c.home", {{"communityId", 1}});
    ASSERT_TRUE(hasCode(answer, 200));
    const auto& d = answer["data"];
    for (const char* list : {"banners", "homenavs", "vuzCategories"}) {
        EXPECT_FALSE(d[list].empty()) << list;
        EXPECT_TRUE(allMatch(d[list], ModelShapes::banner(), list));
    }
    ASSERT_FALSE(d["prefectrues"].empty());
    for (const auto& block : d["prefectrues"]) {
        EXPECT_TRUE(block["title"].is_string());
        EXPECT_TRUE(block["subTitle"].is_string());
        EXPECT_TRUE(block["color"].is_string());
        EXPECT_TRUE(allMatch(block["prefectrue"], ModelShapes::banner(), "prefectrue"));
    }
    EXPECT_TRUE(matchesShape(d["partner"], ModelShapes::partner(), "partner"));
    EXPECT_EQ(d["partner"]["vuz"], 1);
    EXPECT_TRUE(matchesShape(d["city"], ModelShapes::city(), "city"));
    EXPECT_EQ(d["city"]["name"], "杭州");
    EXPECT_EQ(d["systemTime"], startTime);
    // Pictures are served by this gateway.
    EXPECT_EQ(d["banners"][0]["pic"].get<std::string>().rfind(gateway->baseUrl() + "pictures/", 0), 0u);
    EXPECT_TRUE(allMatch(d["vuzCategories"][0]["teams"], ModelShapes::team(), "tile goods"));
}

TEST_F(ShopMethods, NearbyPage) {
    auto answer = client->call("zop.c.getPeripheryHome", {{"communityId", 1}});
    ASSERT_TRUE(hasCode(answer, 200));
    const auto& entry = answer["data"]["entrytohomes"];
    EXPECT_TRUE(matchesShape(entry["recommend"], ModelShapes::banner(), "recommend"));
    EXPECT_TRUE(allMatch(entry["banners"], ModelShapes::banner(), "entries"));
    EXPECT_TRUE(entry["title"].is_string());
}

TEST_F(ShopMethods, ShopListFiltersAndPages) {
    struct Case {
        nlohmann::json body;
        std::vector<int64_t> ids;
    };
    // "sort" 1 is the overall order: pinned shops first, then by sales (noodles, retailer, laundry, flowers);
    // 2 is nearest first when a location comes with the call. A category takes in its sub-categories.
    const nlohmann::json nearFlowers = {{"longi", 120.1355}, {"lati", 30.2901}};
    auto body = [](const nlohmann::json& extra) {
        nlohmann::json b = {{"sort", 1}, {"offset", 0}, {"communityId", 1}, {"periphery", 0}};
        if (extra.is_object()) b.update(extra);
        return b;
    };
    const Case cases[] = {
        {body({}), {2, 5, 3, 4}},
        {body({{"communityId", 3}}), {2, 5, 4}},
        {body({{"tohome", "N"}}), {3}},
        {body({{"groupId", 4}}), {4}},
        {body({{"groupId", 2}}), {2}},           // 邻家美食 holds 面食 (21), the noodle shop's group
        {body({{"groupId", 31}}), {3}},          // a sub-category alone
        {body({{"groupId", 1}}), {2, 5, 3, 4}},  // below 2: no filter
        {body({{"sort", 2}}), {2, 5, 3, 4}},     // nearest without a location: the overall order
        {body(nearFlowers), {2, 5, 3, 4}},       // overall order whatever the location
        {body({{"sort", 2}, {"longi", 120.1355}, {"lati", 30.2901}}), {4, 2, 3, 5}},
        {body({{"offset", 10}}), {}},
    };
    for (const auto& c : cases) {
        auto answer = client->call("zop.p.getPartners", c.body);
        ASSERT_TRUE(hasCode(answer, 200)) << c.body.dump();
        EXPECT_TRUE(allMatch(answer["data"], ModelShapes::partner(), "partners"));
        std::vector<int64_t> ids;
        for (const auto& p : answer["data"]) {
            ids.push_back(p["id"]);
        }
        EXPECT_EQ(ids, c.ids) << c.body.dump();
    }
}

// Each listed shop shows its first four items in the shop's own order, whole.
TEST_F(ShopMethods, ListedShopsShowTheirFirstFourItems) {
    auto list = client->call("zop.p.getPartners", {{"sort", 1}, {"offset", 0}, {"communityId", 1}});
    ASSERT_TRUE(hasCode(list, 200));
    ASSERT_FALSE(list["data"].empty());
    bool someShopHasMore = false;
    for (const auto& shop : list["data"]) {
        SCOPED_TRACE(shop["id"].dump());
        auto shelf = client->call("zop.m.toHomeMarketShelf", {{"partnerId", shop["id"]}});
        ASSERT_TRUE(hasCode(shelf, 200));
        const auto& all = shelf["data"]["teams"];
        someShopHasMore = someShopHasMore || all.size() > 4;
        const size_t shown = std::min<size_t>(all.size(), 4);
        ASSERT_EQ(shop["teams"].size(), shown);
        for (size_t i = 0; i < shown; ++i) {
            EXPECT_EQ(shop["teams"][i], all[i]);
        }
    }
    EXPECT_TRUE(someShopHasMore);
}

TEST_F(ShopMethods, DoorShopsTellTheirHoursLeadRangesAndDays) {
    struct Case {
        int64_t id, opens, closes, leadHours, interval, days;
    };
    for (const auto& c : {Case{2, 8, 21, 0, 30, 2}, Case{4, 10, 18, 2, 60, 3}}) {
        SCOPED_TRACE(c.id);
        auto shop = client->call("zop.p.getPartnerById", {{"partnerId", c.id}});
        ASSERT_TRUE(hasCode(shop, 200));
        const auto& d = shop["data"];
        // Moments whose Beijing clock reads the opening and closing hour.
        const int64_t begin = d["sale_time_begin"].get<int64_t>();
        const int64_t end = d["sale_time_end"].get<int64_t>();
        EXPECT_EQ((begin + 8 * 3600) % 86400, c.opens * 3600);
        EXPECT_EQ((end + 8 * 3600) % 86400, c.closes * 3600);
        EXPECT_EQ(d["delivery_hours"], c.leadHours);
        EXPECT_EQ(d["interval_time"], c.interval);
        EXPECT_EQ(d["delivery_days"], c.days);
    }
}

TEST_F(ShopMethods, ShopAndItsShelves) {
    auto shop = client->call("zop.p.getPartnerById", {{"partnerId", 2}});
    ASSERT_TRUE(hasCode(shop, 200));
    EXPECT_TRUE(matchesShape(shop["data"], ModelShapes::partner()));
    EXPECT_EQ(shop["data"]["tohome"], "Y");
    EXPECT_TRUE(matchesShape(shop["data"]["hongbao"], ModelShapes::coupon(), "hongbao"));

    auto shelves = client->call("zop.m.toHomeMarketShelf", {{"partnerId", 2}});
    ASSERT_TRUE(hasCode(shelves, 200));
    const auto& d = shelves["data"];
    EXPECT_TRUE(matchesShape(d, ModelShapes::partner()));
    EXPECT_TRUE(allMatch(d["categories"], ModelShapes::category(), "categories"));
    ASSERT_EQ(d["categories"].size(), 3u);  // noodles, drinks and the limited shelf
    EXPECT_EQ(d["categories"][0]["teams"].size(), 1u);
    EXPECT_EQ(d["categories"][2]["teams"].size(), 4u);
    EXPECT_TRUE(allMatch(d["teams"], ModelShapes::team(), "teams"));
    EXPECT_EQ(d["teams"].size(), 6u);
    // The tiles strike the original price through beside the price: every shelf item sells below it.
    for (const auto& shelf : d["categories"]) {
        for (const auto& team : shelf["teams"]) {
            EXPECT_LT(std::stod(team["team_price"].get<std::string>()),
                      std::stod(team["market_price"].get<std::string>()))
                << shelf["name"] << " " << team["title"];
        }
    }

    EXPECT_TRUE(hasCode(client->call("zop.p.getPartnerById", {{"partnerId", 999}}), 305));
    EXPECT_TRUE(hasCode(client->call("zop.m.toHomeMarketShelf", {{"partnerId", "x"}}), 305));
}

TEST_F(ShopMethods, ItemDetail) {
    auto answer = client->call("zop.g.detail", {{"teamId", 1}});
    ASSERT_TRUE(hasCode(answer, 200));
    const auto& team = answer["data"]["team"];
    EXPECT_TRUE(matchesShape(team, ModelShapes::team(), "team"));
    EXPECT_EQ(team["team_price"], "29.90");
    EXPECT_EQ(team["max_number"], 200);
    EXPECT_EQ(team["begin_time"], startTime - 24 * 3600);
    EXPECT_TRUE(matchesShape(team["partner"], ModelShapes::partner(), "team.partner"));
    EXPECT_EQ(team["imagesArr"].size(), 2u);
    EXPECT_TRUE(hasCode(client->call("zop.g.detail", {{"teamId", 404}}), 305));
}

TEST_F(ShopMethods, ItemPagesDemoData) {
    const auto item = [&](int64_t id) {
        return client->call("zop.g.detail", {{"teamId", id}})["data"]["team"];
    };
    // Only items in a price-drop activity carry its figures.
    EXPECT_FALSE(item(1).contains("operation"));
    EXPECT_EQ(item(4)["operation"], (nlohmann::json{{"day_amount", 2},
                                                    {"total_amount", 10},
                                                    {"activity_url", "quilvane://vuz?category_id=11"}}));
    EXPECT_EQ(item(8)["operation"]["total_amount"], 6);
    EXPECT_EQ(item(1)["tag"], 2);
    EXPECT_EQ(item(1)["taguser"], 5);
    EXPECT_EQ(item(5)["new_user_only"], 1);
    const auto noodles = item(9);
    EXPECT_EQ(noodles["imagesArr"].size(), 5u);
    EXPECT_EQ(noodles["display_number"], 1);
    EXPECT_FALSE(noodles["use_rule"].get<std::string>().empty());
    EXPECT_EQ(item(11)["partner"]["cartable"], 0);
    EXPECT_EQ(item(13)["partner"]["mobile"], "");
}

TEST_F(ShopMethods, CategoryAndColumnPages) {
    auto categories = client->call("zop.c.getCategories", {{"communityId", 1}});
    ASSERT_TRUE(hasCode(categories, 200));
    EXPECT_TRUE(allMatch(categories["data"], ModelShapes::category(), "categories"));
    // The shops' categories, not the flash-sale goods tree.
    std::vector<std::string> names;
    for (const auto& category : categories["data"]) {
        names.push_back(category["name"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"邻家美食", "服务到家", "鲜花绿植", "网上超市"}));
    EXPECT_EQ(categories["data"][0]["sub"].size(), 2u);

    auto food = client->call("zop.c.fdcategories", {{"communityId", 1}, {"categoryId", 2}});
    ASSERT_TRUE(hasCode(food, 200));
    EXPECT_TRUE(allMatch(food["data"]["bannerfbis"], ModelShapes::banner(), "bannerfbis"));
    EXPECT_TRUE(allMatch(food["data"]["categories"], ModelShapes::category(), "food categories"));
    EXPECT_EQ(food["data"]["categories"].size(), 2u);

    auto column = client->call("zop.c.getColumn", {{"communityId", 1}, {"offset", 0}, {"columnId", 1}});
    ASSERT_TRUE(hasCode(column, 200));
    EXPECT_TRUE(allMatch(column["data"]["entries"], ModelShapes::team(), "entries"));
    EXPECT_EQ(column["data"]["entries"][0]["column_title"], "早餐到家");
    EXPECT_EQ(column["data"]["entries"][0]["id"], 9);
    EXPECT_TRUE(allMatch(column["data"]["partners"], ModelShapes::partner(), "partners"));
    // Every shop of the column with its own items of the column, in the order of their first item.
    std::vector<std::size_t> items;
    for (const auto& shop : column["data"]["partners"]) {
        EXPECT_TRUE(allMatch(shop["teams"], ModelShapes::team(), "shop's items"));
        for (const auto& item : shop["teams"]) {
            EXPECT_EQ(item["partner_id"], shop["id"]);
            EXPECT_EQ(item["column_id"], 1);
        }
        items.push_back(shop["teams"].size());
    }
    EXPECT_EQ(items, (std::vector<std::size_t>{2, 1, 3, 4, 1}));
    auto next = client->call("zop.c.getColumn", {{"communityId", 1}, {"offset", 10}, {"columnId", 1}});
    EXPECT_TRUE(next["data"]["partners"].empty());
    // The cleaning column's first entry goes on sale tomorrow (the breakfast one began yesterday).
    auto cleaning = client->call("zop.c.getColumn", {{"communityId", 1}, {"offset", 0}, {"columnId", 2}});
    ASSERT_FALSE(cleaning["data"]["entries"].empty());
    const int64_t began = column["data"]["entries"][0]["begin_time"];
    const int64_t begins = cleaning["data"]["entries"][0]["begin_time"];
    EXPECT_GT(begins - began, 2 * 24 * 3600);

    auto banner = client->call("zop.g.getTeamVuzBanner", {{"communityId", 1}});
    ASSERT_TRUE(hasCode(banner, 200));
    EXPECT_TRUE(matchesShape(banner["data"], ModelShapes::banner()));
}

TEST_F(ShopMethods, AdvertisementRecord) {
    auto answer = client->call("zop.c.ad");
    ASSERT_TRUE(hasCode(answer, 200));
    for (const char* key : {"ad", "fbiads", "hongbao"}) {
        EXPECT_TRUE(matchesShape(answer["data"][key], ModelShapes::banner(), key));
    }
    EXPECT_EQ(answer["data"]["ad"]["version"], 1);
    EXPECT_TRUE(answer["data"]["tab"].is_object());
}

TEST_F(ShopMethods, VersionCheckOffersOnlyNewerVersions) {
    auto current =
        client->call("zop.c.checkUpdate",
                     {{"model", "ios"}, {"client", "consumer"}, {"version", "1.0.0"}, {"sysversion", "9.3"}});
    ASSERT_TRUE(hasCode(current, 200));
    EXPECT_EQ(current["data"]["optionalupdate"], "N");
    EXPECT_EQ(current["data"]["forceupdate"], "N");
    gateway->withDatabase([](gw::Database& db) {
        db.exec(
            "INSERT INTO app_versions (version, title, message, forceupdate, url) VALUES "
            "('1.10.0', '新版本', '修复问题', 'N', 'https://store.example.com/app')");
    });
    for (const char* version : {"1.0.0", "1.9.9"}) {
        auto offer = client->call(
            "zop.c.checkUpdate",
            {{"model", "ios"}, {"client", "consumer"}, {"version", version}, {"sysversion", "9.3"}});
        EXPECT_EQ(offer["data"]["optionalupdate"], "Y") << version;
        EXPECT_EQ(offer["data"]["url"], "https://store.example.com/app");
    }
    auto newer = client->call(
        "zop.c.checkUpdate",
        {{"model", "ios"}, {"client", "consumer"}, {"version", "1.10.0"}, {"sysversion", "9.3"}});
    EXPECT_EQ(newer["data"]["optionalupdate"], "N");
}

TEST_F(ShopMethods, SignedInResidentSeesWhichCouponsAreHeld) {
    gateway->withDatabase(
        [](gw::Database& db) { db.exec("INSERT INTO user_coupons (user_id, coupon_id) VALUES (1, 2)"); });
    auto anonymous = client->call("zop.p.getPartnerById", {{"partnerId", 2}});
    EXPECT_EQ(anonymous["data"]["hongbao"]["obtained"], 0);
    auto resident = client->call("zop.p.getPartnerById", {{"partnerId", 2}}, signedIn());
    EXPECT_EQ(resident["data"]["hongbao"]["obtained"], 1);
}

}  // namespace
}  // namespace gwtest
