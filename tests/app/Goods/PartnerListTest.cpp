// The shop list against scripted answers: the filter bar's vocabulary, preselection by route, the requests
// each filter sends, paging, the loading guard and the empty and failed lists.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Goods/ZOPPartnerTableViewController.h"
#include "app/Goods/ZOPPartnerViewController.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Shared/ZOPPartnerListCell.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/LocationService.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;
using Screen = ZOPPartnerTableViewController;

// The helpers pick scripted calls by these exact API names; shopBodies compares kShops with the
// api of each recorded call.
constexpr const char* kCategories = "zop.c.getCategories";
constexpr const char* kShops = "zop.p.getPartners";

// Three top categories: two with sub-categories, one without.
Json categoriesAnswer() {
    // Ids are distinct across both levels, so a sent groupId tells which entry was taken: 2 is the
    // whole first category, 22 its second sub-category. The last category has an empty sub list,
    // which must behave like a row without items.
    return Json::array({
        {{"id", 2},
         {"name", "邻家美食"},
         {"sub", {{{"id", 21}, {"name", "面食"}}, {{"id", 22}, {"name", "小吃"}}}}},
        {{"id", 3}, {"name", "服务到家"}, {"sub", {{{"id", 31}, {"name", "洗衣"}}}}},
        {{"id", 4}, {"name", "鲜花绿植"}, {"sub", Json::array()}},
    });
}

// `count` shops from `firstId`, each with one item.
Json shops(std::size_t count, std::int64_t firstId = 100) {
    // Starts as an array, since a default Json is null: a count of 0 then gives an empty list,
    // which the screen treats differently from an answer without a list.
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        // Ids run on from firstId and each item takes ten times its shop's id: shops(2) gives
        // shops 100 and 101 with items 1000 and 1010. Tests pass another firstId to tell a later
        // answer's rows from earlier ones.
        const std::int64_t id = firstId + static_cast<std::int64_t>(i);
        list.push_back({{"id", id},
                        {"title", "小店" + std::to_string(id)},
                        {"tohome", "Y"},
                        {"teams", {{{"id", id * 10}, {"title", "招牌"}, {"team_price", "8.00"}}}}});
    }
    return list;
}

// Nothing is answered by itself here: a test opens the screen and then answers or fails each
// request by hand, categories before shops. This lets it look at the screen while a request is
// still running.
class PartnerListTest : public ::testing::Test {
  protected:
    // The members are built before this body runs. openRoute needs the registration, because
    // makeScreen looks the screen up in the registry.
    PartnerListTest() {
        registerGoodsScreens();
        services::LocationService::shared().resetForTesting();
    }
    // The body runs before the members are destroyed, so the stage still exists for clearHud. The
    // registry is shared by the whole process and is reset so that no registration reaches the
    // next test.
    ~PartnerListTest() override {
        stage.clearHud();
        ZOPScreenRegistry::shared().resetForTesting();
    }

    // The list the "partners" route opens with the query's "group_id" (none: no query).
    std::shared_ptr<Screen> openRoute(const std::optional<std::string>& groupId = std::nullopt) {
        // Goes through the route's own conversion of query to properties instead of building the
        // controller directly, so the path from "group_id" to the preselected category is covered
        // too.
        const auto* route = ZOPUrlRoute::find("partners");
        EXPECT_NE(route, nullptr);
        ZOPUrlRouteArguments arguments;
        // Without a group id the key is left out altogether, which is not the same as sending an
        // empty string.
        if (groupId) arguments.query["group_id"] = *groupId;
        // The cast gives null when the registry makes a screen of another class, and the check
        // below then reports it.
        screen = std::dynamic_pointer_cast<Screen>(
            ZOPScreenRegistry::shared().makeScreen(route->screen, *route->properties(arguments)));
        EXPECT_NE(screen, nullptr);
        stage.push(screen);
        return screen;
    }
    // Opened, the categories answered and the first page of `count` shops in.
    void openWithShops(std::size_t count) {
        // The shop request goes out only after the categories are answered, so the two answers
        // must come in this order.
        openRoute();
        answer(kCategories, categoriesAnswer());
        answer(kShops, shops(count));
    }
    // A fatal assertion leaves only the function it stands in: when no call could be answered, the
    // helper returns before settling but the calling test goes on. Tests read the screen right
    // after this call, hence the settle at the end.
    void answer(const std::string& method, const Json& data) {
        ASSERT_TRUE(api.succeedLatest(method, data)) << method;
        stage.settle();
    }
    void failLatest(const std::string& method) {
        ASSERT_TRUE(api.failLatest(method)) << method;
        stage.settle();
    }
    // Copies the bodies in the order they were sent, so back() is the newest request and the size
    // counts shop requests alone, without those for categories.
    std::vector<Json> shopBodies() const {
        std::vector<Json> bodies;
        for (const auto& call : api.calls) {
            if (call.api == kShops) bodies.push_back(call.body);
        }
        return bodies;
    }
    // Chooses in the filter bar as the resident does: opens the column, taps the row (and the item).
    void choose(std::int64_t column, std::int64_t row, std::optional<std::int64_t> item = std::nullopt) {
        // The bar has three columns of equal width, and adding 0.5 aims at the middle of one: in a
        // bar 300 wide, column 1 is tapped at x = 100 * 1.5 = 150.
        auto& menu = screen->menu();
        const double width = menu.frame().width() / 3;
        menu.menuTapped(ui::Point(width * (static_cast<double>(column) + 0.5), 22));
        stage.settle(0.5);
        // Cells are looked up only after the settle, when the opened column has had time to lay
        // out its rows; a row that is not there gives null and ends the helper.
        auto& rows = menu.leftTableView();
        auto cell = rows.cellForRow(ui::IndexPath(0, row));
        ASSERT_NE(cell, nullptr) << "row " << row;
        ASSERT_TRUE(host::TestDriver::tap(*cell)) << "row " << row;
        stage.settle(0.5);
        // A row with sub-categories needs this second tap in the right-hand table to complete the
        // choice; item 0 stands for the whole category.
        if (item) {
            auto itemCell = menu.rightTableView().cellForRow(ui::IndexPath(0, *item));
            ASSERT_NE(itemCell, nullptr) << "item " << *item;
            ASSERT_TRUE(host::TestDriver::tap(*itemCell)) << "item " << *item;
            stage.settle(0.5);
        }
    }
    // Reads the title the bar itself holds, not what the screen answers as its data source, so a
    // choice that never reaches the bar is noticed.
    std::string columnTitle(std::int64_t column) const {
        return screen->menu().titles().at(static_cast<std::size_t>(column))->string();
    }

    // Members are destroyed in reverse order: the screen pointer is released first, then the
    // scripted API, the stage and the resident, so the fixture lets go of the screen while the
    // others still exist.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    // The screen opened last; openRoute replaces it, so tests that open several in a loop must
    // read it again after each call.
    std::shared_ptr<Screen> screen;
};

TEST_F(PartnerListTest, TheFilterBarsVocabularyFollowsTheCategories) {
    openRoute();
    EXPECT_EQ(screen->menu().numOfMenu(), 0) << "no columns before the categories";
    answer(kCategories, categoriesAnswer());
    auto& menu = screen->menu();
    ASSERT_EQ(menu.numOfMenu(), 3);
    // The expected rows depend on the column alone and the items on the row too. Row 1 of column 0
    // expects 3 items: the category itself and its two sub-categories. Row 4 lies one past the
    // last row and must give 0.
    struct Count {
        std::int64_t column, row, rows, items;
    };
    // Column 0 has one row more than the top categories; a top category's items are one more than its
    // sub-categories; rows without sub-categories or beyond the categories have none.
    for (const auto& c : {Count{0, 0, 4, 0}, Count{0, 1, 4, 3}, Count{0, 2, 4, 2}, Count{0, 3, 4, 0},
                          Count{0, 4, 4, 0}, Count{1, 1, 3, 0}, Count{2, 1, 2, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.column << "/" << c.row);
        EXPECT_EQ(screen->numberOfRowsInColumn(menu, c.column), c.rows);
        EXPECT_EQ(screen->numberOfItemsInRow(menu, c.row, c.column), c.items);
    }
    // A path of two numbers is column and row, one of three adds the item. Row 0 of column 0 is
    // the entry for everything, so row n shows category n - 1.
    struct Title {
        DOPIndexPath path;
        std::string title;
    };
    const Title rows[] = {{{0, 0}, "全部商品"}, {{0, 1}, "邻家美食"}, {{0, 3}, "鲜花绿植"},
                          {{1, 0}, "全部方式"}, {{1, 1}, "到店消费"}, {{1, 2}, "配送到家"},
                          {{2, 0}, "综合排序"}, {{2, 1}, "离我最近"}};
    for (const auto& c : rows) EXPECT_EQ(screen->titleForRowAtIndexPath(menu, c.path), c.title) << c.title;
    // Item 0 repeats the category's own name and item n is sub-category n - 1: path 0/1/2 is the
    // second sub-category of the first category.
    const Title items[] = {
        {{0, 1, 0}, "邻家美食"}, {{0, 1, 2}, "小吃"}, {{0, 2, 0}, "服务到家"}, {{0, 2, 1}, "洗衣"}};
    for (const auto& c : items)
        EXPECT_EQ(screen->titleForItemsInRowAtIndexPath(menu, c.path), c.title) << c.title;
    // With no group id and no known position, each column starts on its row 0.
    EXPECT_EQ(columnTitle(0), "全部商品");
    EXPECT_EQ(columnTitle(1), "全部方式");
    EXPECT_EQ(columnTitle(2), "综合排序");
}

TEST_F(PartnerListTest, EachCategoryChoiceTitlesTheScreenAndFiltersTheShops) {
    // An empty groupId means the key must be missing from the request, not sent as null or 0.
    struct Case {
        std::int64_t row;
        std::optional<std::int64_t> item;
        std::string title;
        std::optional<std::int64_t> groupId;
    };
    // The order matters at the end: the last case goes back to everything after 31 was sent, which
    // shows that an earlier group id is dropped and not carried along.
    const Case cases[] = {
        {3, std::nullopt, "鲜花绿植", 4},
        {1, 0, "邻家美食", 2},
        {1, 2, "小吃", 22},
        {2, 1, "洗衣", 31},
        {0, std::nullopt, "全部商品", std::nullopt},
    };
    openWithShops(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        choose(0, c.row, c.item);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(columnTitle(0), c.title);
        // choose has settled by now, so the request for this choice is the newest one. Its offset
        // is 0 because a new filter starts again at the first page.
        const auto bodies = shopBodies();
        const Json& last = bodies.back();
        EXPECT_EQ(last["offset"], 0);
        if (c.groupId) {
            EXPECT_EQ(last["groupId"], *c.groupId);
        } else {
            EXPECT_FALSE(last.contains("groupId"));
        }
        // The running load must be answered before the next pass, as a filter chosen during a load
        // sends nothing until that load ends.
        answer(kShops, shops(1));
    }
}

TEST_F(PartnerListTest, TheRoutesGroupIdIsPreselected) {
    struct Case {
        std::optional<std::string> groupId;
        std::string title;
        std::int64_t row, item;
        std::optional<std::int64_t> sentGroupId;
    };
    // "3" is a top category and lands on its item 0, "22" is found among the sub-categories of row
    // 1, and "99" matches nothing and falls back to row 0, just as no group id does.
    const Case cases[] = {
        {"3", "服务到家", 2, 0, 3},
        {"22", "小吃", 1, 2, 22},
        {"99", "全部商品", 0, 0, std::nullopt},
        {std::nullopt, "全部商品", 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + c.groupId.value_or("none"));
        // The recorder keeps calls across passes; clearing it lets each pass expect exact counts.
        api.calls.clear();
        openRoute(c.groupId);
        // Only the categories are asked for at first: the shops wait, since the group id can be
        // checked against the categories only when these are in.
        EXPECT_EQ(api.apis(), std::vector<std::string>{kCategories});
        answer(kCategories, categoriesAnswer());
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(columnTitle(0), c.title);
        EXPECT_EQ(screen->defaultIndexColumn(0), c.row);
        // The argument is the row chosen in column 0 and the result the item within it, so "22"
        // gives 2 for row 1.
        EXPECT_EQ(screen->defaultIndexRow(c.row), c.item);
        // The default choice the bar reports does not send a second request.
        const auto bodies = shopBodies();
        ASSERT_EQ(bodies.size(), 1u);
        if (c.sentGroupId) {
            EXPECT_EQ(bodies[0]["groupId"], *c.sentGroupId);
        } else {
            EXPECT_FALSE(bodies[0].contains("groupId"));
        }
        // No mode has been chosen, so the request leaves its key out.
        EXPECT_FALSE(bodies[0].contains("tohome"));
        EXPECT_FALSE(bodies[0].contains("limit"));
        answer(kShops, shops(1));
        EXPECT_EQ(shopBodies().size(), 1u);
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(PartnerListTest, AKnownPositionSortsNearestFirst) {
    struct Case {
        bool located;
        // sortBy is the row of the third column, while sent is the value in the request, which is
        // one higher: row 1 sends 2 and row 0 sends 1. fixes counts the location requests made by
        // opening the screen.
        std::int64_t sortBy, sent, fixes;
        const char* title;
    };
    for (const auto& c : {Case{true, 1, 2, 1, "离我最近"}, Case{false, 0, 1, 0, "综合排序"}}) {
        SCOPED_TRACE(c.title);
        api.calls.clear();
        // Both the service's request count and the manager's position outlive a screen. Without
        // these resets the second pass would start located and with a count of 1 instead of 0.
        services::LocationService::shared().resetForTesting();
        DCLocationManager::sharedLocationManager().resetForTesting();
        if (c.located)
            DCLocationManager::sharedLocationManager().setLocation(services::Coordinate{30.2851, 120.1234});
        openRoute();
        // Checked before any answer arrives: opening with a known position asks for one new fix by
        // itself, opening without one asks for none.
        EXPECT_EQ(services::LocationService::shared().requestCount(), c.fixes);
        answer(kCategories, categoriesAnswer());
        EXPECT_EQ(screen->sort_by(), c.sortBy);
        EXPECT_EQ(columnTitle(2), c.title);
        const Json body = shopBodies().at(0);
        EXPECT_EQ(body["sort"], c.sent);
        // The coordinates go along only when a position is known; otherwise both keys are missing.
        EXPECT_EQ(body.contains("longi"), c.located);
        EXPECT_EQ(body.contains("lati"), c.located);
        answer(kShops, shops(1));
        stage.navigation().popToRootViewController(false);
        stage.settle();
        // The position is kept in a shared object, and tests that run later expect to start
        // without one.
        DCLocationManager::sharedLocationManager().resetForTesting();
    }
}

TEST_F(PartnerListTest, TheModeLoadsAtOnceAndTheSortStartsAFix) {
    openWithShops(2);
    // Column 1 maps row 1 to "N" and row 2 to "Y", while row 0 removes the key from the request.
    choose(1, 1);
    EXPECT_EQ(screen->type(), "N");
    ASSERT_EQ(shopBodies().size(), 2u);
    EXPECT_EQ(shopBodies().back()["tohome"], "N");
    answer(kShops, shops(1));
    EXPECT_EQ(shopBodies().size(), 2u) << "the refresh after the mode sends nothing more";
    choose(1, 0);
    EXPECT_FALSE(shopBodies().back().contains("tohome"));
    answer(kShops, shops(1));
    choose(1, 2);
    EXPECT_EQ(shopBodies().back()["tohome"], "Y");
    answer(kShops, shops(1));

    // Compared as a difference, so that fixes asked for earlier in the test do not matter. The
    // reload sorted by distance goes out without waiting for the new fix.
    const int fixes = services::LocationService::shared().requestCount();
    choose(2, 1);
    EXPECT_EQ(services::LocationService::shared().requestCount(), fixes + 1);
    EXPECT_EQ(shopBodies().back()["sort"], 2);
    answer(kShops, shops(1));
    // Taken after the answer, so a reload caused by the arriving position would be visible as one
    // request more.
    const auto sent = shopBodies().size();
    // The fix's arrival reloads nothing.
    DCLocationManager::sharedLocationManager().setLocation(services::Coordinate{30.29, 120.13});
    stage.settle();
    EXPECT_EQ(shopBodies().size(), sent);
    choose(2, 0);
    EXPECT_EQ(shopBodies().back()["sort"], 1);
}

TEST_F(PartnerListTest, PagesOfTenEndAtAPageOfFewerThanFive) {
    // Four shops are one too few: the first page already marks the list as complete.
    openWithShops(4);
    EXPECT_EQ(screen->datasource().size(), 4u);
    EXPECT_EQ(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    // A pull-down starts again: footer cleared, list replaced.
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    ASSERT_EQ(shopBodies().size(), 2u);
    EXPECT_EQ(shopBodies().back()["offset"], 0);
    // Five shops are enough to keep the footer open. Ids from 200 and a size of 5, not 9, show
    // that the old rows were replaced.
    answer(kShops, shops(5, 200));
    ASSERT_EQ(screen->datasource().size(), 5u);
    EXPECT_EQ(screen->datasource()[0]->id, 200);
    EXPECT_NE(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    // page counts the pages loaded so far, and the next offset is ten times that. It is 10 here
    // although only five shops have arrived.
    EXPECT_EQ(screen->page(), 1);
    screen->refreshFooter().beginRefreshing();
    stage.settle();
    ASSERT_EQ(shopBodies().size(), 3u);
    EXPECT_EQ(shopBodies().back()["offset"], 10);
    // A later page is appended, 5 + 3 = 8 rows, and its three shops are again too few for another
    // page to follow.
    answer(kShops, shops(3, 300));
    EXPECT_EQ(screen->datasource().size(), 8u);
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
}

TEST_F(PartnerListTest, WhileAPageLoadsPullsAreDroppedButAChangedFilterLoadsAfterIt) {
    openRoute();
    answer(kCategories, categoriesAnswer());
    // The answer to the categories started this load by itself. It stays unanswered so that the
    // next steps happen while it runs.
    ASSERT_TRUE(screen->isLoading());
    // Pulls while loading only end their refreshing.
    screen->refreshFooter().beginRefreshing();
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    EXPECT_EQ(shopBodies().size(), 1u);
    EXPECT_FALSE(screen->refreshHeader().isRefreshing());
    // A category chosen now shows at once but cannot load yet.
    screen->didSelectRowAtIndexPath(screen->menu(), DOPIndexPath(0, 3));
    stage.settle();
    EXPECT_EQ(screen->title(), "鲜花绿植");
    EXPECT_EQ(shopBodies().size(), 1u);
    answer(kShops, shops(5));
    // The running answer came in for the filter shown before: page 0 loads again with the one shown now.
    const auto bodies = shopBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["groupId"], 4);
    EXPECT_EQ(bodies[1]["offset"], 0);
    // Ids from 400 tell this answer from the first one, whose shops were 100 to 104: the outdated
    // rows are gone and not added to.
    answer(kShops, shops(2, 400));
    ASSERT_EQ(screen->datasource().size(), 2u);
    EXPECT_EQ(screen->datasource()[0]->id, 400);
    EXPECT_EQ(shopBodies().size(), 2u) << "no further reload once the list matches the filter";
}

TEST_F(PartnerListTest, EmptyAndFailedListsSaySo) {
    openRoute();
    answer(kCategories, categoriesAnswer());
    // A successful answer with no shops, as opposed to the failure further down: the list shows
    // its own text and not an error.
    answer(kShops, Json::array());
    EXPECT_TRUE(stage.shows("没有商家啊"));
    // A failed first page: the error's message over an empty list.
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    answer(kShops, shops(5));
    EXPECT_FALSE(stage.shows("没有商家啊"));
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    failLatest(kShops);
    // The five rows loaded before are dropped when the first page fails, so the message does not
    // stand over outdated shops.
    EXPECT_TRUE(screen->datasource().empty());
    EXPECT_TRUE(stage.shows("服务器忙"));
    // A failed later page keeps the rows.
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    // Five shops again, because with fewer the footer would be closed and could not ask for a
    // second page.
    answer(kShops, shops(5));
    // The page must not move on when the load fails, or the next pull would skip the shops that
    // never arrived.
    const auto page = screen->page();
    screen->refreshFooter().beginRefreshing();
    stage.settle();
    failLatest(kShops);
    EXPECT_EQ(screen->datasource().size(), 5u);
    EXPECT_EQ(screen->page(), page);
    EXPECT_FALSE(stage.shows("服务器忙"));
    // The failed page leaves no message or loading sign in the HUD either.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "");
}

TEST_F(PartnerListTest, FailedCategoriesAreAskedForAgainByTheNextPull) {
    openRoute();
    failLatest(kCategories);
    EXPECT_EQ(shopBodies().size(), 0u);
    EXPECT_EQ(screen->menu().numOfMenu(), 0);
    // No value means the categories were never received, which makes the next pull ask for them
    // again. An empty list would mean they were received and there are none.
    EXPECT_FALSE(screen->categories().has_value());
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    EXPECT_EQ(api.count(kCategories), 2u);
    EXPECT_EQ(shopBodies().size(), 0u);
    failLatest(kCategories);
    // A failure has to end the refreshing, so that the pull below starts as a new one.
    EXPECT_FALSE(screen->refreshHeader().isRefreshing());
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    answer(kCategories, categoriesAnswer());
    // The shops follow straight from the late categories, without another pull.
    EXPECT_EQ(shopBodies().size(), 1u);
    EXPECT_EQ(screen->menu().numOfMenu(), 3);
}

TEST_F(PartnerListTest, ACategoryAnswerWithoutAListIsACommunityWithoutCategories) {
    openRoute("22");
    // nullptr becomes a JSON null: the request succeeds but brings no list. The screen stores an
    // empty list, so it goes on to the shops and does not ask again.
    answer(kCategories, nullptr);
    ASSERT_TRUE(screen->categories().has_value());
    EXPECT_TRUE(screen->categories()->empty());
    EXPECT_EQ(api.count(kCategories), 1u);
    ASSERT_EQ(shopBodies().size(), 1u);
    // With no categories to match, the route's "22" cannot be resolved and is left out of the
    // request.
    EXPECT_FALSE(shopBodies()[0].contains("groupId"));
    EXPECT_EQ(columnTitle(0), "全部商品");
    answer(kShops, shops(1));
    EXPECT_EQ(api.count(kCategories), 1u);
}

TEST_F(PartnerListTest, ARowOpensItsShopAndItsItemsButNotOtherwise) {
    openWithShops(2);
    auto& table = screen->tableView();
    // This pointer does not own the cell; it is good only as long as the table keeps that cell,
    // which is why it is fetched again after the refresh below.
    auto* row = dynamic_cast<ZOPPartnerListCell*>(table.cellForRow(ui::IndexPath(0, 0)).get());
    ASSERT_NE(row, nullptr);
    // Outside the shop area and the tiles: only deselected.
    screen->didSelectRow(table, ui::IndexPath(0, 0));
    stage.settle();
    EXPECT_EQ(stage.top(), screen.get());
    // A tile while the header refreshes: nothing.
    screen->refreshHeader().beginRefreshing();
    // Only a short settle: the refresh request stays unanswered, so the header is still refreshing
    // when the tile is chosen.
    stage.settle(0.1);
    ASSERT_TRUE(screen->refreshHeader().isRefreshing());
    // Calls the handler directly with the tile's item, so it is the handler itself that has to
    // refuse while the header refreshes.
    screen->homeCellShowTeam(row->listViews()[0]->team());
    stage.settle(0.1);
    EXPECT_EQ(stage.top(), screen.get());
    answer(kShops, shops(2));
    row = dynamic_cast<ZOPPartnerListCell*>(table.cellForRow(ui::IndexPath(0, 0)).get());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*row->listViews()[0]));
    stage.settle();
    auto* item = dynamic_cast<ZOPTeamViewController*>(stage.top());
    ASSERT_NE(item, nullptr);
    // The first shop is 100 and its item ten times that.
    EXPECT_EQ(item->team()->id, 1000);
    stage.navigation().popViewController(false);
    stage.settle();
    ASSERT_TRUE(host::TestDriver::tap(row->partnerHead()));
    stage.settle();
    auto* shop = dynamic_cast<ZOPPartnerViewController*>(stage.top());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->partnerId(), 100);
}

}  // namespace
