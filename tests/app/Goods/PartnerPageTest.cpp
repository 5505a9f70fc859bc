// The shop page's list: rows of tiles, the shelf bar and how it follows the list, loading and the tiles'
// actions, against scripted answers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "app/Goods/ZOPSuperShopCell.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/PartnerPageStage.h"

namespace {

using goodstest::PartnerPageStage;
using goodstest::shopAnswer;

// Makes n goods with the ids 300, 301 and so on, so a test can tell from a tile's id which place
// in the list it came from. For n = 0 the list is empty.
std::vector<std::shared_ptr<ZOPTeam>> teams(std::size_t n) {
    std::vector<std::shared_ptr<ZOPTeam>> result;
    for (std::size_t i = 0; i < n; ++i)
        result.push_back(goodstest::team({{"id", 300 + static_cast<std::int64_t>(i)}}));
    return result;
}

class SuperShopCellTest : public ::testing::Test {
  protected:
    // Tiles left in the static pool by another test would change the pool sizes checked here, so
    // each test starts and ends with it cleared.
    void SetUp() override { ZOPFBIGroupListTeamView::receiveMemoryWarning(); }
    void TearDown() override {
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
        // Drops the forced screen size, which would otherwise stay in force for tests that run
        // later.
        ui::Screen::setSizeForTesting(std::nullopt);
    }
};

TEST_F(SuperShopCellTest, RowsOfTwoTilesOnANarrowScreen) {
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    EXPECT_EQ(ZOPFBIGroupListTeamView::RQCellHeight(), 225);
    struct Case {
        std::size_t items;
        double height;
    };
    // Two tiles stand side by side, each line takes the tile's 225 points plus a gap of 10, and 10
    // more lie above the first. Five goods need three lines: 10 + 3 * 235 = 715. One good takes a
    // full line like two, 10 + 235 = 245, and none leaves just the 10.
    for (const auto& c : {Case{5, 715}, Case{0, 10}, Case{2, 245}, Case{1, 245}})
        EXPECT_EQ(ZOPSuperShopCell::RQCellHeightWithModel(teams(c.items)), c.height) << c.items;

    ZOPSuperShopCell cell;
    cell.setTeams(teams(5), true);
    ASSERT_EQ(cell.teamViews().size(), 5u);
    // The columns start at 10 and 165, which fits two tiles of 145 with margins of 10 on a width
    // of 320. The lines are 235 apart: 10, 245, 480. The last tile ends at 480 + 225 = 705, and 10
    // more make the height of 715.
    const std::vector<ui::Point> origins = {{10, 10}, {165, 10}, {10, 245}, {165, 245}, {10, 480}};
    for (std::size_t i = 0; i < origins.size(); ++i) {
        const auto& tile = *cell.teamViews()[i];
        EXPECT_EQ(tile.frame().origin, origins[i]) << i;
        EXPECT_EQ(tile.superview(), &cell.contentView());
        EXPECT_TRUE(tile.tapEnabled());
        EXPECT_EQ(tile.team()->id, 300 + static_cast<std::int64_t>(i));
        EXPECT_FALSE(tile.joinBtn()->isHidden());
    }
}

TEST_F(SuperShopCellTest, ANewSetGivesTheTilesBackBeforeTakingAny) {
    ZOPSuperShopCell cell;
    cell.setTeams(teams(4), false);
    std::vector<ZOPFBIGroupListTeamView*> first;
    // Plain addresses will do to recognise the tiles later: a tile goes from the cell to the pool
    // and back without being freed, so no new tile can turn up at an old address.
    for (const auto& tile : cell.teamViews()) first.push_back(tile.get());
    EXPECT_TRUE(ZOPFBIGroupListTeamView::S_GroupTeamViews().empty());

    // The same four tiles serve the new goods: no tile is made while the pool has enough.
    cell.setTeams(teams(3), true);
    ASSERT_EQ(cell.teamViews().size(), 3u);
    for (const auto& tile : cell.teamViews())
        EXPECT_NE(std::find(first.begin(), first.end(), tile.get()), first.end());
    // Four tiles went back and three were taken, so one is left. Had the cell taken its tiles
    // before giving the old ones back, three new ones would have been made and four would lie in
    // the pool.
    EXPECT_EQ(ZOPFBIGroupListTeamView::S_GroupTeamViews().size(), 1u);

    cell.setTeams({}, true);
    EXPECT_TRUE(cell.teamViews().empty());
    // Tiles in the pool must also leave the content view, or the empty row would go on showing
    // them. The pool then holds the one left over plus the three given back.
    EXPECT_TRUE(cell.contentView().subviews().empty());
    EXPECT_EQ(ZOPFBIGroupListTeamView::S_GroupTeamViews().size(), 4u);
}

class PartnerPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Recorded events are counted exactly in these tests, so none may be left from before.
        services::Analytics::shared().resetForTesting();
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
    }
    void TearDown() override {
        // Scrolls and page changes still running get a second to finish while the page is there.
        // The stage is a member and is destroyed only after this method.
        s.stage.settle(1.0);
        // A test's router captures a local list by reference, so it must not stay set for the next
        // test.
        ZOPUrlHandle::sharedInstance().setRouter({});
        ZOPFBIGroupListTeamView::receiveMemoryWarning();
        services::Analytics::shared().resetForTesting();
    }
    // Opens shop 7 and answers its pending shelf request, so the page is already filled when a
    // test gets it.
    std::shared_ptr<ZOPPartnerViewController> open(const nlohmann::json& answer) {
        auto page = s.openShop(7);
        EXPECT_TRUE(s.answer(PartnerPageStage::kShelf, answer));
        return page;
    }
    // Gives -2 when the page has no bar, a value that no shelf's index can have.
    static std::int64_t selected(const ZOPPartnerViewController& page) {
        return page.segment() ? page.segment()->zk_selectedItemIndex() : -2;
    }
    // Makes row `row` the first visible one (its top just under the list's top, behind the pinned bar).
    static void showRow(ZOPPartnerViewController& page, std::int64_t row) {
        auto& table = page.tableView();
        // The extra point pushes the row before fully out of view. With the offset exactly on the
        // edge it would be open which of the two counts as first.
        table.setContentOffset(ui::Point(0, table.rectForRow(ui::IndexPath(0, row)).y() + 1));
        // The visible rows are worked out in layout, so it is run at once for callers that read
        // them straight away.
        table.layoutIfNeeded();
    }

    PartnerPageStage s;
};

TEST_F(PartnerPageTest, APlainShopShowsAllItsGoodsInOneRowWithoutABar) {
    // The false makes it a shop without shelves. Its two groups of 3 and 2 goods run together into
    // one row of five tiles.
    auto page = open(shopAnswer({3, 2}, false));
    EXPECT_EQ(page->title(), "邻里便利店");
    EXPECT_EQ(page->titleL().text(), "邻里便利店");
    EXPECT_EQ(page->timeL().text(), "07:00-23:00");
    EXPECT_EQ(page->adressL().text(), "西湖区文二西路嘉绿苑北门");
    auto& table = page->tableView();
    ASSERT_EQ(table.numberOfRows(0), 1);
    EXPECT_DOUBLE_EQ(table.rectForHeader(0).height(), ZOPPartnerViewController::kPlainSectionHeader);
    EXPECT_EQ(table.headerViewForSection(0), nullptr);
    EXPECT_EQ(page->segment(), nullptr);
    auto* row = dynamic_cast<ZOPSuperShopCell*>(table.cellForRow(ui::IndexPath(0, 0)).get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->teamViews().size(), 5u);
    EXPECT_DOUBLE_EQ(table.rectForRow(ui::IndexPath(0, 0)).height(),
                     ZOPSuperShopCell::RQCellHeightWithModel(page->partner()->teams));
}

TEST_F(PartnerPageTest, AShelfShopWithoutShelvesKeepsTheBarsRoomButNoBar) {
    auto page = open(shopAnswer({}, true));
    EXPECT_EQ(page->tableView().numberOfRows(0), 0);
    // The header's height follows the kind of shop, not the number of shelves. The bar itself
    // needs at least one shelf.
    EXPECT_DOUBLE_EQ(page->tableView().rectForHeader(0).height(), ZOPPartnerViewController::kSegmentHeight);
    EXPECT_EQ(page->tableView().headerViewForSection(0), nullptr);
    EXPECT_EQ(page->segment(), nullptr);
}

TEST_F(PartnerPageTest, OneRowPerShelfUnderABarOfTheirNames) {
    auto page = open(shopAnswer({3, 0, 2}));
    auto& table = page->tableView();
    ASSERT_EQ(table.numberOfRows(0), 3);
    // The empty second shelf still has its row of 10 points. Dropping it would shift every later
    // row against the bar, where row number and item index are the same.
    EXPECT_DOUBLE_EQ(table.rectForRow(ui::IndexPath(0, 1)).height(), 10);
    ASSERT_NE(page->segment(), nullptr);
    std::vector<std::string> titles;
    for (const auto& item : page->segment()->zk_items()) titles.push_back(item->title());
    EXPECT_EQ(titles, (std::vector<std::string>{"货架1", "货架2", "货架3"}));
    EXPECT_EQ(selected(*page), 0);
    EXPECT_DOUBLE_EQ(table.rectForHeader(0).height(), 44);
    // The bar stays at the top of the list while the rows scroll under it.
    showRow(*page, 2);
    // The header's frame is in the list's scrolled coordinates, so a pinned header has a y equal
    // to the content offset.
    EXPECT_DOUBLE_EQ(table.headerViewForSection(0)->frame().y(), table.contentOffset().y);
}

TEST_F(PartnerPageTest, TheBarFollowsTheListOneShelfAtATime) {
    auto page = open(shopAnswer({1, 1, 1, 1, 1, 1}));
    auto& table = page->tableView();
    ASSERT_EQ(selected(*page), 0);
    // The next shelf comes first: the bar follows.
    showRow(*page, 1);
    // Setting the offset from code does not move the bar, so the update is called by hand. The
    // last argument is false for ordinary scrolling and true for a tap on the status bar.
    page->updateSegmentSelectIndexWithScrollView(table, false);
    EXPECT_EQ(selected(*page), 1);
    // Two shelves on at once: the bar keeps its place, until the status bar is tapped.
    showRow(*page, 3);
    page->updateSegmentSelectIndexWithScrollView(table, false);
    // From shelf 1 to shelf 3 is a step of two, which ordinary scrolling ignores. The same
    // position with true is taken at once.
    EXPECT_EQ(selected(*page), 1);
    page->updateSegmentSelectIndexWithScrollView(table, true);
    EXPECT_EQ(selected(*page), 3);
    // The status bar's tap back to the top selects the first shelf, however far it is.
    EXPECT_TRUE(table.scrollToTop());
    s.stage.settle(1.0);
    EXPECT_EQ(selected(*page), 0);
}

TEST_F(PartnerPageTest, OnlyTheResidentsDragMovesTheBar) {
    auto page = open(shopAnswer({1, 1, 1, 1, 1, 1}, true, {{"cartable", 0}}));
    auto& window = s.stage.window();
    // Row 1 comes first after about 430 points (header, bar and a row of one line of tiles).
    const ui::Point from = page->tableView().convertPointTo(ui::Point(200, 540), nullptr);
    // The finger travels 520 points, more than the 430 or so needed to bring row 1 to the top.
    ASSERT_TRUE(host::TestDriver::drag(window, from, ui::Point(from.x, from.y - 520)));
    s.stage.settle(3.0);
    const auto first = page->tableView().indexPathsForVisibleRows().front().row;
    EXPECT_EQ(selected(*page), 1);
    // The glide after the release may carry the list further, so the row has only a lower bound,
    // while the bar must stand exactly on 1.
    EXPECT_GE(first, 1);

    // A click scrolls its shelf to the top without the scroll moving the bar, and is counted by name.
    page->segment()->zk_itemClickByIndex(5, true);
    s.stage.settle(2.0);
    // Shelves 2 to 4 pass the top on the way. If that scroll moved the bar as a drag does, it
    // could end on one of them.
    EXPECT_EQ(selected(*page), 5);
    // The sixth shelf is the last and the end of the list may stop it short of the top, so it is
    // only checked that the list has moved.
    EXPECT_GT(page->tableView().contentOffset().y, 0);
    // Exactly one event is expected, which also shows that the drag before the click was not
    // counted.
    EXPECT_EQ(PartnerPageStage::events(ZOPPartnerViewController::kCategoryEvent),
              std::vector<std::string>{"货架6"});
    // A pull reloads the shop and the first shelf is selected again.
    page->refreshHeader().beginRefreshing();
    // The pull needs a moment to send its request. Answering sooner would find nothing waiting.
    s.stage.advance(0.5);
    ASSERT_TRUE(s.answer(PartnerPageStage::kShelf, shopAnswer({1, 1, 1, 1, 1, 1})));
    EXPECT_EQ(selected(*page), 0);
}

TEST_F(PartnerPageTest, ATileWithALinkOpensTheLinkElseTheItemPage) {
    auto answer = shopAnswer({2});
    answer["categories"][0]["teams"][0]["url"] = "quilvane://team?id=9";
    auto page = open(answer);
    std::vector<std::string> routed;
    ZOPUrlHandle::sharedInstance().setRouter([&](const std::string& url) { routed.push_back(url); });
    auto* row = dynamic_cast<ZOPSuperShopCell*>(page->tableView().cellForRow(ui::IndexPath(0, 0)).get());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->teamViews().size(), 2u);
    EXPECT_TRUE(host::TestDriver::tap(*row->teamViews()[0]));
    s.stage.settle(0.5);
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://team?id=9"});
    // A routed link is left to the router: the shop page itself pushes nothing.
    EXPECT_EQ(s.stage.top(), page.get());

    EXPECT_TRUE(host::TestDriver::tap(*row->teamViews()[1]));
    s.stage.settle(0.5);
    auto* item = dynamic_cast<ZOPTeamViewController*>(s.stage.top());
    ASSERT_NE(item, nullptr);
    // The second tile has no link, so its own item opens, which has the id 2 in the scripted shop.
    EXPECT_EQ(item->teamId(), 2);
}

TEST_F(PartnerPageTest, LoadingAskesForTheShopOnlyWithAnIdAndShowsTheHudOnlyOnAPull) {
    // With neither an id nor a shop there is nothing to ask for, so no request goes out.
    s.openShop(0);
    EXPECT_TRUE(s.server.calls.empty());
    s.stage.navigation().popViewController(false);

    // A shop handed over from a list fills the page before any answer comes. The id passed is 0,
    // so the 9 in the request can only be from that shop.
    auto listed = ZOPPartner::sharedFromJSON(shopAnswer({2}, false, {{"id", 9}, {"title", "街坊水果摊"}}));
    auto page = s.openShop(0, listed);
    EXPECT_EQ(page->title(), "街坊水果摊");
    EXPECT_EQ(page->tableView().numberOfRows(0), 1);
    ASSERT_EQ(s.count(PartnerPageStage::kShelf), 1u);
    EXPECT_EQ(s.server.calls.front().body, (nlohmann::json{{"partnerId", 9}}));
    // The first load runs without a HUD, in contrast to the pull further down.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    ASSERT_TRUE(s.answer(PartnerPageStage::kShelf, shopAnswer({1, 2})));
    // One answer brings the whole shop, so the footer has no further page to offer.
    EXPECT_TRUE(page->refreshFooter().state() == ui::RefreshState::NoMoreData);

    page->refreshHeader().beginRefreshing();
    s.stage.advance(0.5);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "加载中...");
    // A failure keeps what the page showed.
    ASSERT_TRUE(s.failLatest(PartnerPageStage::kShelf));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");
    EXPECT_FALSE(page->refreshHeader().isRefreshing());
    // The two rows are from the last good answer, shelves of 1 and 2 goods, not the single row of
    // the listed shop. The title checked next has likewise been replaced by that answer's.
    EXPECT_EQ(page->tableView().numberOfRows(0), 2);
    EXPECT_EQ(page->titleL().text(), "邻里便利店");
}

TEST_F(PartnerPageTest, AnOlderAnswerNeverReplacesANewerOne) {
    auto page = s.openShop(7);
    // The load that openShop began is still waiting when this one starts, which is what cancels
    // it.
    page->loadData();
    std::vector<std::size_t> loads;
    // Other requests may lie between the two loads, so their places in the call list are looked up
    // by API name.
    for (std::size_t i = 0; i < s.server.calls.size(); ++i)
        if (s.server.calls[i].api == PartnerPageStage::kShelf) loads.push_back(i);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(s.server.calls[loads[0]].task->isCancelled());
    s.server.succeed(loads[1], shopAnswer({1}, true, {{"title", "新的"}}));
    s.stage.settle(0.5);
    // The cancelled load is answered all the same, after the newer one. If the page took it, the
    // title would go back and there would be three rows.
    s.server.succeed(loads[0], shopAnswer({1, 1, 1}, true, {{"title", "旧的"}}));
    s.stage.settle(0.5);
    EXPECT_EQ(page->title(), "新的");
    EXPECT_EQ(page->tableView().numberOfRows(0), 1);
}

}  // namespace
