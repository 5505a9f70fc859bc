#include "gateway/lib/Database.h"
#include "gateway/lib/DemoGroups.h"
#include "gateway/lib/DemoOrders.h"
#include "tests/gateway/support/GatewayFixture.h"
#include "tests/gateway/support/ModelShapes.h"

#include <algorithm>
#include <functional>

namespace gwtest {
namespace {

using FlashSaleMethods = GatewayFixture;

::testing::AssertionResult categoryTree(const nlohmann::json& categories, bool withTeams) {
    for (const auto& top : categories) {
        if (auto r = matchesShape(top, ModelShapes::category(), "category"); !r) {
            return r;
        }
        for (const auto& sub : top["sub"]) {
            if (auto r = matchesShape(sub, ModelShapes::category(), "sub"); !r) {
                return r;
            }
            if (!withTeams && !sub["teams"].empty()) {
                return ::testing::AssertionFailure() << "goods in a tree asked for without them";
            }
            for (const auto& team : sub["teams"]) {
                if (auto r = matchesShape(team, ModelShapes::team(), "team"); !r) {
                    return r;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(FlashSaleMethods, CategoryTreeWithAndWithoutGoods) {
    auto top = client->call("zop.c.getVuzTopCategories", {{"preview", 0}});
    ASSERT_TRUE(hasCode(top, 200));
    EXPECT_EQ(top["data"]["system"], 0);
    EXPECT_TRUE(matchesShape(top["data"]["partner"], ModelShapes::partner(), "partner"));
    ASSERT_EQ(top["data"]["categories"].size(), 4u);
    EXPECT_TRUE(categoryTree(top["data"]["categories"], false));
    EXPECT_TRUE(top["data"]["categories"][0]["sub"][0]["teams"].empty());

    auto goods = client->call("zop.g.vuzListGoods", {{"preview", 0}, {"communityId", 1}, {"cityId", 1}});
    ASSERT_TRUE(hasCode(goods, 200));
    EXPECT_TRUE(categoryTree(goods["data"]["categories"], true));
    EXPECT_EQ(goods["data"]["categories"][0]["sub"][0]["teams"].size(), 1u);
    // Without a city or point the call still finds the city's shop.
    auto anywhere = client->call("zop.g.vuzListGoods", {{"preview", 0}, {"communityId", 0}, {"cityId", 0}});
    EXPECT_EQ(anywhere["data"]["partner"]["id"], 1);
}

TEST_F(FlashSaleMethods, CategoryPages) {
    auto page =
        client->call("zop.g.getTopCategoryTeam", {{"categoryId", 10}, {"preview", 0}, {"noTeams", 0}});
    ASSERT_TRUE(hasCode(page, 200));
    ASSERT_EQ(page["data"]["topics"].size(), 1u);
    EXPECT_TRUE(matchesShape(page["data"]["topics"][0], ModelShapes::banner(), "topic"));
    EXPECT_TRUE(matchesShape(page["data"]["category"], ModelShapes::category(), "category"));
    EXPECT_EQ(page["data"]["category"]["sub"][1]["teams"].size(), 2u);
    auto bare =
        client->call("zop.g.getTopCategoryTeam", {{"categoryId", 10}, {"preview", 0}, {"noTeams", 1}});
    EXPECT_TRUE(bare["data"]["category"]["sub"][1]["teams"].empty());
    EXPECT_TRUE(hasCode(
        client->call("zop.g.getTopCategoryTeam", {{"categoryId", 101}, {"preview", 0}, {"noTeams", 0}}),
        305));

    auto sub = client->call("zop.g.getSecCategoryInfo", {{"categoryId", 102}});
    ASSERT_TRUE(hasCode(sub, 200));
    EXPECT_TRUE(matchesShape(sub["data"]["category"], ModelShapes::category(), "category"));
    EXPECT_EQ(sub["data"]["category"]["teams"].size(), 2u);
    EXPECT_TRUE(matchesShape(sub["data"]["partner"], ModelShapes::partner(), "partner"));
    EXPECT_TRUE(hasCode(client->call("zop.g.getSecCategoryInfo", {{"categoryId", 2}}), 305));
}

TEST_F(FlashSaleMethods, CountIsTheNumberOfCategoryLevels) {
    struct Top {
        int id;
        int count;
        std::size_t subs;
        std::size_t ownGoods;
    };
    // Fruit and vegetables have sub-categories only, meat and eggs a third level, dairy nothing below it.
    for (const Top& top : {Top{10, 2, 2, 0}, Top{11, 2, 2, 0}, Top{12, 3, 3, 0}, Top{13, 1, 0, 2}}) {
        SCOPED_TRACE(top.id);
        auto page = client->call("zop.g.getTopCategoryTeam",
                                 {{"categoryId", top.id}, {"preview", 0}, {"noTeams", 0}});
        ASSERT_TRUE(hasCode(page, 200));
        EXPECT_EQ(page["data"]["count"], top.count);
        EXPECT_EQ(page["data"]["category"]["sub"].size(), top.subs);
        EXPECT_EQ(page["data"]["category"]["teams"].size(), top.ownGoods);
    }
}

TEST_F(FlashSaleMethods, ThirdLevelsCarryTheGoodsOfTheirSecondLevel) {
    // The sub-category page: one section per third level, with its own goods.
    auto dairy = client->call("zop.g.getSecCategoryInfo", {{"categoryId", 122}});
    ASSERT_TRUE(hasCode(dairy, 200));
    const auto& thirds = dairy["data"]["category"]["sub"];
    ASSERT_EQ(thirds.size(), 3u);
    struct Third {
        const char* name;
        int displayType;
        std::size_t goods;
    };
    const Third expected[] = {{"鸡蛋", 1, 1}, {"牛奶", 1, 1}, {"酸奶", 2, 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_TRUE(matchesShape(thirds[i], ModelShapes::category(), "third"));
        EXPECT_EQ(thirds[i]["name"], expected[i].name);
        EXPECT_EQ(thirds[i]["display_type"], expected[i].displayType);
        EXPECT_EQ(thirds[i]["teams"].size(), expected[i].goods);
        EXPECT_NE(thirds[i]["icon"], "");
    }

    // The top category's tree: each second level lists its third levels (for the picker) and all their goods.
    auto meat =
        client->call("zop.g.getTopCategoryTeam", {{"categoryId", 12}, {"preview", 0}, {"noTeams", 0}});
    ASSERT_TRUE(hasCode(meat, 200));
    const auto& seconds = meat["data"]["category"]["sub"];
    ASSERT_EQ(seconds.size(), 3u);
    EXPECT_EQ(seconds[0]["sub"].size(), 2u);
    EXPECT_EQ(seconds[1]["sub"].size(), 3u);
    EXPECT_EQ(seconds[1]["teams"].size(), 4u);
    EXPECT_TRUE(seconds[1]["sub"][0]["teams"].empty());
    EXPECT_EQ(seconds[2]["name"], "水产");
    EXPECT_TRUE(seconds[2]["sub"].empty());
    EXPECT_TRUE(seconds[2]["teams"].empty());
}

TEST_F(FlashSaleMethods, TopicAndPresale) {
    auto topic = client->call("zop.g.getTopicTeamList", {{"topicId", 1}});
    ASSERT_TRUE(hasCode(topic, 200));
    EXPECT_TRUE(matchesShape(topic["data"]["topic"], ModelShapes::banner(), "topic"));
    EXPECT_EQ(topic["data"]["teams"].size(), 2u);
    EXPECT_TRUE(matchesShape(topic["data"]["partner"], ModelShapes::partner(), "partner"));
    EXPECT_TRUE(hasCode(client->call("zop.g.getTopicTeamList", {{"topicId", 9}}), 305));

    // The two layouts: two per row with a sub-title and no link, one per row with a link and no sub-title.
    struct Layout {
        int topicId;
        int displayType;
        bool subTitled;
        bool linked;
    };
    for (const Layout& layout : {Layout{1, 0, true, false}, Layout{2, 1, false, true}}) {
        SCOPED_TRACE(layout.topicId);
        auto answer = client->call("zop.g.getTopicTeamList", {{"topicId", layout.topicId}});
        const auto& shown = answer["data"]["topic"];
        EXPECT_EQ(shown["display_type"], layout.displayType);
        EXPECT_EQ(!shown["sub_title"].get<std::string>().empty(), layout.subTitled);
        EXPECT_EQ(!shown["url"].get<std::string>().empty(), layout.linked);
    }
    auto linkedGoods = client->call("zop.g.getTopicTeamList", {{"topicId", 2}})["data"]["teams"];
    ASSERT_EQ(linkedGoods.size(), 2u);
    EXPECT_EQ(linkedGoods[0]["url"], "");
    EXPECT_EQ(linkedGoods[1]["url"], "quilvane://vuz?category_id=11");

    auto presale = client->call("zop.g.getPresaleTeams");
    ASSERT_TRUE(hasCode(presale, 200));
    ASSERT_EQ(presale["data"].size(), 1u);
    EXPECT_EQ(presale["data"][0]["presale"], 1);
}

TEST_F(FlashSaleMethods, GroupBuy) {
    auto setting = client->call("zop.g.getGroupBuySetting", {{"setting_id", 1}});
    ASSERT_TRUE(hasCode(setting, 200));
    EXPECT_TRUE(matchesShape(setting["data"], ModelShapes::groupSetting(), "setting"));
    EXPECT_EQ(setting["data"]["person_quantity"], "3");
    EXPECT_EQ(setting["data"]["cityList"], nlohmann::json({"杭州"}));
    EXPECT_TRUE(matchesShape(setting["data"]["teamInfo"], ModelShapes::team(), "teamInfo"));

    auto detail = client->call("zop.g.getGroupBuyDetail", {{"id", "1"}});
    ASSERT_TRUE(hasCode(detail, 200));
    EXPECT_TRUE(matchesShape(detail["data"], ModelShapes::groupDetail(), "group"));
    EXPECT_TRUE(matchesShape(detail["data"]["expressInfo"], ModelShapes::express(), "expressInfo"));
    EXPECT_EQ(detail["data"]["person_quantity"], 3);
    EXPECT_EQ(detail["data"]["is_organizer"], 0);
    EXPECT_EQ(client->call("zop.g.getGroupBuyDetail", {{"id", "1"}}, signedIn())["data"]["is_organizer"], 1);
    EXPECT_TRUE(hasCode(client->call("zop.g.getGroupBuyDetail", {{"id", "abc"}}), 305));

    auto banner = client->call("zop.g.getGroupBuyBanner", {{"type", 1}});
    ASSERT_TRUE(hasCode(banner, 200));
    EXPECT_TRUE(matchesShape(banner["data"], ModelShapes::banner(), "banner"));
}

TEST_F(FlashSaleMethods, GroupBuySettingsCoverEveryStateOfTheOpenButton) {
    struct Case {
        int64_t id;
        const char* persons;
        int64_t openMax;
        nlohmann::json cities;
        bool begun, over, soldOut;
    };
    const nlohmann::json hangzhou = {"杭州"};
    const Case cases[] = {
        {1, "3", 2, hangzhou, true, false, false}, {2, "3", 2, hangzhou, false, false, false},
        {3, "3", 2, hangzhou, true, true, false},  {4, "4", 1, hangzhou, true, false, true},
        {5, "5", 0, hangzhou, true, false, false}, {6, "2", 3, {"杭州", "宁波"}, true, false, false},
    };
    for (const auto& c : cases) {
        auto answer = client->call("zop.g.getGroupBuySetting", {{"setting_id", c.id}});
        ASSERT_TRUE(hasCode(answer, 200)) << c.id;
        const auto& setting = answer["data"];
        EXPECT_TRUE(matchesShape(setting, ModelShapes::groupSetting(), "setting")) << c.id;
        EXPECT_EQ(setting["person_quantity"], c.persons) << c.id;
        EXPECT_EQ(setting["user_open_max"], c.openMax) << c.id;
        EXPECT_EQ(setting["cityList"], c.cities) << c.id;
        const auto& team = setting["teamInfo"];
        ASSERT_TRUE(team.is_object()) << c.id;
        // The group's window runs from the earlier begin to the earlier end.
        const int64_t begin =
            std::min(team["begin_time"].get<int64_t>(), setting["begin_time"].get<int64_t>());
        const int64_t end =
            std::min(team["expire_time"].get<int64_t>(), setting["expire_time"].get<int64_t>());
        EXPECT_EQ(begin <= startTime, c.begun) << c.id;
        EXPECT_EQ(end < startTime, c.over) << c.id;
        EXPECT_EQ(team["max_number"].get<int64_t>() <= team["now_number"].get<int64_t>(), c.soldOut) << c.id;
    }
    EXPECT_EQ(client->call("zop.g.getGroupBuySetting", {{"setting_id", 5}})["data"]["teamInfo"]["tohome"],
              "N")
        << "collected at the shop";
}

TEST_F(FlashSaleMethods, OpeningAndJoiningAGroup) {
    auto organizer = signedIn(1);
    nlohmann::json open = {{"groupBuyId", 0},
                           {"groupBuySettingId", 1},
                           {"is_collection", 0},
                           {"service", "wx"},
                           {"express_id", 1},
                           {"expect_time", startTime + 86400},
                           {"expect_end_time", startTime + 90000},
                           {"udid", ""},
                           {"blackBox", ""}};
    auto opened = client->call("zop.g.placeOrder", open, organizer);
    ASSERT_TRUE(hasCode(opened, 200));
    EXPECT_TRUE(matchesShape(opened["data"], ModelShapes::order(), "order"));
    EXPECT_EQ(opened["data"]["price"], "29.90");
    EXPECT_EQ(opened["data"]["vuz"], 1) << "a group buy is the flash-sale shop's";
    EXPECT_EQ(opened["data"]["expire_time"], startTime + 86400) << "the day the goods come";
    EXPECT_TRUE(opened["data"]["wx_prepay_id"].is_string());
    int64_t group = opened["data"]["groupbuy_id"];
    EXPECT_NE(group, 1);
    EXPECT_EQ(opened["data"]["url"],
              "quilvane://order?id=" + std::to_string(opened["data"]["id"].get<int64_t>()));
    // The setting allows two groups per resident; the demo resident already leads one.
    EXPECT_TRUE(hasCode(client->call("zop.g.placeOrder", open, organizer), 410));

    // Another resident joins with an address of their own.
    auto neighbour = signedIn(2);
    auto address = client->call("zop.c.addexpress",
                                {{"communityId", 1},
                                 {"express", "翠苑一区5幢"},
                                 {"name", "赵六"},
                                 {"mobile", "13800000001"},
                                 {"poi", ""},
                                 {"expressType", 0}},
                                neighbour);
    ASSERT_TRUE(hasCode(address, 200));
    nlohmann::json join = open;
    join["groupBuyId"] = group;
    join["groupBuySettingId"] = 0;
    join["service"] = "alipay";
    EXPECT_TRUE(hasCode(client->call("zop.g.placeOrder", join, neighbour), 410));  // the organizer's address
    join["express_id"] = address["data"]["id"];
    auto joined = client->call("zop.g.placeOrder", join, neighbour);
    ASSERT_TRUE(hasCode(joined, 200));
    EXPECT_EQ(joined["data"]["groupbuy_id"], group);
    EXPECT_TRUE(hasCode(client->call("zop.g.placeOrder", join, neighbour), 410));  // once per group
    join["groupBuyId"] = 999;
    EXPECT_TRUE(hasCode(client->call("zop.g.placeOrder", join, neighbour), 305));
}

TEST_F(FlashSaleMethods, TheNeighboursGroupsAnswerByTheirState) {
    // The groups keep their opener's choice whatever the setting says (setting 1 does not collect).
    const std::pair<int64_t, int64_t> collecting[] = {{2, 1}, {3, 0}, {4, 1}};
    for (const auto& [group, collects] : collecting) {
        auto detail = client->call("zop.g.getGroupBuyDetail", {{"id", std::to_string(group)}});
        ASSERT_TRUE(hasCode(detail, 200)) << group;
        EXPECT_EQ(detail["data"]["is_collection"], collects) << group;
        EXPECT_EQ(detail["data"]["expressInfo"]["name"], "团长") << group;
    }
    struct Case {
        const char* name;
        int64_t group;
        int64_t collect;
        int64_t address;
        int code;
        const char* msg;
    };
    const Case cases[] = {
        {"the leader's address of a group that does not collect", 3, 1, 5, 410, "请选择收货地址"},
        {"a full group", 4, 0, 1, 410, "该团已满"},
        {"an expired group", 5, 0, 1, 305, "该团不存在或已结束"},
        {"the leader's address of a collecting group", 2, 1, 5, 200, "OK"},
    };
    for (const auto& c : cases) {
        auto answer = client->call("zop.g.placeOrder",
                                   {{"groupBuyId", c.group},
                                    {"groupBuySettingId", 0},
                                    {"is_collection", c.collect},
                                    {"service", "alipay"},
                                    {"express_id", c.address},
                                    {"expect_time", startTime + 86400},
                                    {"expect_end_time", startTime + 90000},
                                    {"udid", ""},
                                    {"blackBox", ""}},
                                   signedIn(1));
        EXPECT_TRUE(hasCode(answer, c.code)) << c.name << ": " << answer.dump();
        if (c.code != 200) EXPECT_EQ(answer["msg"], c.msg) << c.name;
    }

    nlohmann::json open = {{"groupBuyId", 0},
                           {"groupBuySettingId", 1},
                           {"is_collection", 1},
                           {"service", "alipay"},
                           {"express_id", 1},
                           {"expect_time", startTime + 86400},
                           {"expect_end_time", startTime + 90000},
                           {"udid", ""},
                           {"blackBox", ""}};
    auto opened = client->call("zop.g.placeOrder", open, signedIn(1));
    ASSERT_TRUE(hasCode(opened, 200));
    auto mine = client->call("zop.g.getGroupBuyDetail",
                             {{"id", std::to_string(opened["data"]["groupbuy_id"].get<int64_t>())}});
    EXPECT_EQ(mine["data"]["is_collection"], 1) << "the opener collects";
}

// A group is over for its detail as for joining it: the confirmation that shows it and the placing that joins
// it refuse alike, whether no such group exists, its time ran out or its opener called it off.
TEST_F(FlashSaleMethods, AGroupsDetailIsRefusedWhereJoiningItIs) {
    constexpr const char* over = "该团不存在或已结束";
    const int64_t group = gw::DemoOrders::leaderGroupId;
    int64_t lastSecond = 0;
    gateway->withDatabase([&](gw::Database& db) {
        lastSecond = db.integer("SELECT expire_time FROM group_buys WHERE id = ?", {group});
    });
    ASSERT_GT(lastSecond, startTime);
    struct Case {
        const char* what;
        int64_t group;
        std::function<void()> before;
        bool over;
    };
    const Case cases[] = {
        {"a group collecting members", group, [] {}, false},
        {"a group at the last second of its time", group, [&] { clock->store(lastSecond); }, false},
        {"a group a second past its time", group, [&] { clock->store(lastSecond + 1); }, true},
        {"the group whose day has passed", gw::DemoGroups::expiredGroupId, [&] { clock->store(startTime); },
         true},
        {"a group its opener called off", group,
         [&] {
             gateway->withDatabase([&](gw::Database& db) {
                 db.run(
                     "UPDATE orders SET state = 'cancel' WHERE groupbuy_id = ? AND user_id = (SELECT "
                     "organizer_id FROM group_buys WHERE id = ?)",
                     {group, group});
             });
         },
         true},
        {"no group of that id", 999, [] {}, true},
    };
    const auto joiner = signedIn(1);
    for (const auto& c : cases) {
        c.before();
        const auto detail = client->call("zop.g.getGroupBuyDetail", {{"id", std::to_string(c.group)}});
        const auto joined = client->call("zop.g.placeOrder",
                                         {{"groupBuyId", c.group},
                                          {"groupBuySettingId", 0},
                                          {"is_collection", 1},
                                          {"service", "alipay"},
                                          {"express_id", 5},
                                          {"expect_time", startTime + 86400},
                                          {"expect_end_time", startTime + 90000},
                                          {"udid", ""},
                                          {"blackBox", ""}},
                                         joiner);
        EXPECT_EQ(hasCode(detail, 305) && detail["msg"] == over, c.over) << c.what << ": " << detail["msg"];
        EXPECT_EQ(hasCode(detail, 200), !c.over) << c.what << ": " << detail["msg"];
        EXPECT_EQ(hasCode(joined, 305) && joined["msg"] == over, c.over) << c.what << ": " << joined["msg"];
    }
}

}  // namespace
}  // namespace gwtest
