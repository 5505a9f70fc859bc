// The group-buy item page's own rows: the name row over the sale row, the cities, the group's size and the
// rules with their page.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Goods/ZOPGroupCityCell.h"
#include "app/Goods/ZOPGroupPresonCell.h"
#include "app/Goods/ZOPGroupTeamNameCell.h"
#include "app/Goods/ZOPItemTitle.h"
#include "app/Goods/ZOPTeamGroupRuleCell.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/RowStage.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Setting = std::shared_ptr<ZOPGroupSetting>;

// A setting of `fields` whose item is goodstest::team(`item`).
Setting setting(const nlohmann::json& fields, const nlohmann::json& item = nlohmann::json::object()) {
    // An argument of {} arrives as JSON null, not as an empty object, so it is replaced before
    // parsing. setting({}, {{"title", "苹果"}}) relies on this.
    auto made = ZOPGroupSetting::sharedFromJSON(fields.is_null() ? nlohmann::json::object() : fields);
    made->teamInfo = goodstest::team(item);
    return made;
}

// Puts the online parameter for the rules page into a file and has the analytics service load it.
// nullopt writes {} and so leaves the parameter out, while "" writes it with an empty value; the
// two are separate cases below. The value is not escaped, so it must hold no quotes or
// backslashes.
void setRuleParameter(const std::optional<std::string>& value) {
    const std::string file = core::DataFolder::file("group-rows-parameters.json");
    core::Settings::shared().setForTesting({{"analyticsParametersFile", file}});
    ASSERT_TRUE(core::AtomicFile::write(
        file, value ? R"({"groupbuy_rule_url": ")" + *value + "\"}" : std::string("{}")));
    // The setting and the file must both be in place by now, since this call loads them.
    services::Analytics::shared().updateOnlineConfig();
}

// Each test fills a cell on the stage and then hands new data to the same cell, as a table does
// when it reuses rows. State left over from the previous data therefore shows up as a failure.
class GroupBuyRowsTest : public ::testing::Test {
  protected:
    // The router set by a test captures that test's local vector by reference, so it must be
    // removed before another link can be opened. The online parameter is cleared for the same
    // reason of shared state.
    void TearDown() override {
        ZOPUrlHandle::sharedInstance().setRouter({});
        setRuleParameter(std::nullopt);
    }
    template <class Cell>
    std::shared_ptr<Cell> filled(const std::any& data) {
        return goodstest::filledRow<Cell>(stage, data);
    }

    // Declared before the stage, so it is built first and destroyed last, and the views on the
    // stage go away while it still stands.
    goodstest::GoodsState state;
    qvtest::ScreenStage stage;
};

TEST_F(GroupBuyRowsTest, TheNameRowKeepsTheCountdownAndDropsTheSaleRowsStockRefundAndLine) {
    // A start 90000 seconds ahead is 25 hours, shown as 25:00:00: the hours run past 24 and are
    // not turned into a day.
    auto cell = filled<ZOPGroupTeamNameCell>(
        setting({{"user_open_max", 2}}, {{"begin", 90000}, {"expire", 200000}, {"display_number", 1}}));
    EXPECT_EQ(cell->timeLabel().textLabel().text(), "25:00:00");
    EXPECT_TRUE(cell->timerL().isCounting());
    // The same cell now gets an item that began a minute ago, with data that the sale row would
    // show as stock.
    cell->setData(
        setting({{"user_open_max", 2}}, {{"begin", -60}, {"display_number", 1}, {"now_number", 97}}));
    EXPECT_TRUE(cell->restNumberLabel().isHidden()) << "the sale row shows the stock of this item";
    EXPECT_TRUE(cell->noReason().isHidden());
    EXPECT_TRUE(cell->lineView().isHidden());
    // Equal centres put the old price and the present one on one line.
    EXPECT_EQ(centerY(cell->productOldMoneyLabel()), centerY(cell->productNowMoneyLabel()));
}

TEST_F(GroupBuyRowsTest, TheNameRowsTagsShowTheDeliveryModeAndTheLimitOfGroups) {
    // An empty limit stands for a hidden tag, not for a tag with empty text.
    struct Case {
        nlohmann::json item;
        std::int64_t most;
        const char* delivery;
        std::optional<std::string> limit;
    };
    // Of these values just "Y" gives home delivery; "N", an empty string and a missing field all
    // read as a visit to the shop. A most of 0 means no limit, so no tag.
    const std::vector<Case> cases = {
        {{{"tohome", "Y"}}, 2, "配送到家", "限拼团2次"},
        {{{"tohome", "N"}}, 0, "到店消费", std::nullopt},
        {{{"tohome", ""}}, 1, "到店消费", "限拼团1次"},
        {nlohmann::json::object(), 0, "到店消费", std::nullopt},
    };
    auto cell = filled<ZOPGroupTeamNameCell>(setting({{"user_open_max", 2}}, cases[0].item));
    for (const auto& c : cases) {
        // The limits run 2, 0, 1, 0 on one cell, so the second tag has to hide and come back as
        // the data changes.
        cell->setData(setting({{"user_open_max", c.most}}, c.item));
        stage.settle(0.1);
        EXPECT_EQ(cell->toHome().textLabel().text(), c.delivery) << c.item;
        EXPECT_EQ(left(cell->toHome()), 10);
        EXPECT_EQ(cell->groupCoutL().isHidden(), !c.limit) << c.most;
        if (!c.limit) continue;
        EXPECT_EQ(cell->groupCoutL().textLabel().text(), *c.limit);
        // The limit's tag starts 5 points after the delivery tag, rounded up to a whole point: a
        // right edge at 62.4 would put it at 68.
        EXPECT_EQ(left(cell->groupCoutL()), std::ceil(right(cell->toHome()) + 5));
        // The frame must be at least as wide as the measured text, or the limit would be cut off.
        EXPECT_GE(cell->groupCoutL().frame().width(),
                  cell->groupCoutL().textLabel().font().sizeOfText(*c.limit).width);
    }
}

TEST_F(GroupBuyRowsTest, ALongTitleIsHeldToTwoLinesAndTheTagsStayInTheRow) {
    const std::string title =
        "烟台红富士苹果 5斤装 脆甜多汁 果园直发 当季新鲜 产地直供 邻里拼团更实惠 一箱约十二个 "
        "大果径八十五毫米";
    // Guards the test itself: with a title that fits in two lines, the checks below would pass
    // without any limit at work.
    ASSERT_GT(ZOPItemTitleHeight(title), ZOPItemTitleHeight(title, 2))
        << "the title takes three lines or more";
    const std::any data = setting({{"user_open_max", 2}}, {{"title", title}});
    const double twoLines = ZOPItemTitleHeight(title, 2);
    // The row is the title's height plus a fixed 90 points, so a two-line title of 40 points would
    // give 130.
    EXPECT_EQ(ZOPGroupTeamNameCell::RQCellHeightWithModel(data), twoLines + 90);
    auto cell = filled<ZOPGroupTeamNameCell>(data);
    EXPECT_EQ(cell->paroductNameLabel().numberOfLines(), 2);
    EXPECT_EQ(height(cell->paroductNameLabel()), twoLines);
    // The tags hang directly from the title's lower edge. If the title were laid out at its full
    // height, they would be pushed out of the row.
    EXPECT_EQ(top(cell->imageLabelView()), bottom(cell->paroductNameLabel()));
    EXPECT_LE(bottom(cell->imageLabelView()), ZOPGroupTeamNameCell::RQCellHeightWithModel(data));
    // A short title keeps its one line.
    const std::any shortOne = setting({}, {{"title", "苹果"}});
    // Two lines are a ceiling and not a fixed height: the short title is measured at its own
    // height, with the same 90 added.
    EXPECT_EQ(ZOPGroupTeamNameCell::RQCellHeightWithModel(shortOne), ZOPItemTitleHeight("苹果") + 90);
}

TEST_F(GroupBuyRowsTest, TheCitiesAreJoinedByTheFullWidthSolidus) {
    struct Case {
        nlohmann::json cities;
        const char* text;
    };
    // The solidus stands between cities alone, so a single city has none and an empty list gives
    // an empty text.
    const std::vector<Case> cases = {
        {{"杭州", "宁波"}, "杭州／宁波"},
        {{"杭州"}, "杭州"},
        {{"杭州", "宁波", "绍兴"}, "杭州／宁波／绍兴"},
        {nlohmann::json::array(), ""},
    };
    auto cell = filled<ZOPGroupCityCell>(setting({{"cityList", cases[0].cities}}));
    // The height is asked for with no model, so it cannot depend on the cities.
    EXPECT_EQ(ZOPGroupCityCell::RQCellHeightWithModel({}), 24);
    for (const auto& c : cases) {
        const auto shown = setting({{"cityList", c.cities}});
        cell->setData(shown);
        EXPECT_EQ(cell->imageLabel().textLabel().text(), c.text) << c.cities;
        // Compares pointers: the cell must hold the very setting it was last given, not one from
        // the case before.
        EXPECT_EQ(cell->groupSetting(), shown);
    }
}

TEST_F(GroupBuyRowsTest, TheInvitedAreTheGroupLessTheOpenerAndNeverFewerThanNone) {
    struct Case {
        nlohmann::json fields;
        std::int64_t invited;
    };
    // The quantity comes as text and the opener is taken off it: "5" invites 4 and "1" invites 0.
    // "0" would give -1 but is held at 0, and text that is no number, empty or missing counts as 0
    // too.
    const std::vector<Case> cases = {
        {{{"person_quantity", "5"}}, 4}, {{{"person_quantity", "2"}}, 1},   {{{"person_quantity", "1"}}, 0},
        {{{"person_quantity", "0"}}, 0}, {{{"person_quantity", "abc"}}, 0}, {{{"person_quantity", ""}}, 0},
        {nlohmann::json::object(), 0},
    };
    auto cell = filled<ZOPGroupPresonCell>(setting(cases[0].fields));
    EXPECT_EQ(ZOPGroupPresonCell::RQCellHeightWithModel({}), 35);
    for (const auto& c : cases) {
        cell->setData(setting(c.fields));
        EXPECT_EQ(cell->label().text(),
                  "支付开团并邀请" + std::to_string(c.invited) + "人参团，人数不足自动退款")
            << c.fields;
    }
}

TEST_F(GroupBuyRowsTest, TheRulesHeaderCountsAndOpensTheRulesPage) {
    std::vector<std::string> opened;
    // Links are collected in the vector and not opened. TearDown removes this router, since the
    // vector is gone once the test ends.
    ZOPUrlHandle::sharedInstance().setRouter([&](const std::string& url) { opened.push_back(url); });
    auto cell = filled<ZOPTeamGroupRuleCell>(std::any(goodstest::team()));
    EXPECT_EQ(ZOPTeamGroupRuleCell::RQCellHeightWithModel({}), 100);
    struct Case {
        std::optional<std::string> parameter;
        const char* path;
    };
    // A missing and an empty parameter both fall back to the built-in path. A relative one gets a
    // leading slash and the host in front of it, so h5/rule.html?v=3 ends as /h5/rule.html?v=3.
    for (const auto& c : {Case{std::nullopt, "/group/rule.html"}, Case{"", "/group/rule.html"},
                          Case{"h5/rule.html?v=3", "/h5/rule.html?v=3"}}) {
        // The cell was built before this change, so the address has to be worked out when the
        // header is tapped.
        setRuleParameter(c.parameter);
        // Empties the records, so the last one below can come from this tap alone. The third case
        // shows that the loaded parameter survives the reset.
        services::Analytics::shared().resetForTesting();
        opened.clear();
        ASSERT_TRUE(host::TestDriver::tap(cell->headerButton()));
        stage.settle(0.1);
        ASSERT_EQ(opened.size(), 1u) << c.path;
        // rfind with position 0 finds a match at the very start or none, which makes this a prefix
        // check.
        EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
        EXPECT_TRUE(opened[0].ends_with(c.path)) << opened[0];
        ASSERT_FALSE(services::Analytics::shared().records().empty());
        EXPECT_EQ(services::Analytics::shared().records().back().name, "kUMNeighborCouponRule");
    }
    // Taps on the steps open nothing.
    opened.clear();
    // The tap's result is left unread, because what counts is that no link was opened.
    host::TestDriver::tap(cell->stepsView());
    stage.settle(0.1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(GroupBuyRowsTest, TheStepsSitAcrossTheRowWithTheirConnectors) {
    for (const double screen : {320.0, 375.0, 414.0}) {
        // The width is set before the row is made, so the row is laid out for it from the start.
        ui::Screen::setSizeForTesting(ui::Size(screen, 667));
        auto cell = filled<ZOPTeamGroupRuleCell>(std::any(goodstest::team()));
        const auto& steps = cell->stepsView().subviews();
        // The top line, three steps, two connectors and the bottom line.
        ASSERT_EQ(steps.size(), 7u) << screen;
        // Worked at 375 points: the first step spans 10 to 75, the middle one is centred at
        // ceil(142.5) + 45 = 188, and the last spans 300 to 365, again 10 from the edge.
        EXPECT_EQ(steps[1]->frame(), ui::Rect(10, 0, 65, 65)) << screen;
        EXPECT_EQ(centerX(*steps[2]), std::ceil(screen / 2 - 45) + 45) << screen;
        EXPECT_EQ(steps[3]->frame(), ui::Rect(screen - 75, 0, 65, 65)) << screen;
        // The 48 is 24 points kept free beside each of the two centres. At 375 this gives 188 -
        // 42.5 - 48 = 97.5, with the connectors starting at ceil(66.5) = 67 and at 212.
        const double span = centerX(*steps[2]) - centerX(*steps[1]) - 48;
        EXPECT_EQ(steps[4]->frame().width(), span) << screen;
        EXPECT_EQ(left(*steps[4]), std::ceil(centerX(*steps[1]) + 24)) << screen;
        EXPECT_EQ(left(*steps[5]), std::ceil(centerX(*steps[2]) + 24)) << screen;
        // The row leaves the stage before the next width puts another one there.
        cell->removeFromSuperview();
    }
    // The screen's size is shared beyond this test, so the override is lifted at the end.
    ui::Screen::setSizeForTesting(std::nullopt);
}

}  // namespace
