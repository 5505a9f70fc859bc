/*
 * These tests cover the column page of the home services: its sale on top, the bar that offers a
 * calendar reminder, and the paged list of shops below. Builder functions make the server's
 * answers, ColumnStage opens a page whose requests wait in a scripted manager, and answer()
 * releases the latest one. A test therefore opens a page, answers its first request and then looks
 * at the screen, the event store or the recorded calls. Start times are measured against the
 * server's clock, which the fixture moves away from the device's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Home/ZOPPartnerCell.h"
#include "app/Home/ZOPToHomeViewController.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Url.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;
using services::AuthorizationStatus;
using services::PermissionKind;

constexpr std::int64_t kDay = 24 * 3600;

// One sale with 100 pieces of which 12 are gone, so the header has 88 left to show. Only the start
// time varies; entry(0) began long ago and stands for a running sale.
Json entry(std::int64_t beginTime) {
    return {{"id", 77},
            {"title", "开荒保洁 3小时"},
            {"team_price", "199.00"},
            {"market_price", "299.00"},
            {"max_number", 100},
            {"now_number", 12},
            {"begin_time", beginTime},
            {"partner", {{"id", 405}, {"title", "好帮手家政"}}}};
}

// Builds shops with consecutive ids and three items each. An item's id is the shop's id times ten
// plus its place, so shop 100 has items 1000, 1001 and 1002. A second page needs another firstId
// to keep its ids apart from the first.
Json shops(std::size_t count, std::int64_t firstId = 100) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t id = firstId + static_cast<std::int64_t>(i);
        Json teams = Json::array();
        for (std::int64_t t = 0; t < 3; ++t)
            teams.push_back({{"id", id * 10 + t}, {"title", "早餐"}, {"tohome", "Y"}});
        list.push_back({{"id", id}, {"title", "早餐店" + std::to_string(i)}, {"teams", teams}});
    }
    return list;
}

// The data of one getColumn answer; an empty entries array means a column without a sale.
Json column(const Json& entries, std::size_t shopCount, std::int64_t firstId = 100) {
    return {{"entries", entries}, {"partners", shops(shopCount, firstId)}};
}

// A column page on a stage, its answers scripted and its reminders kept in a calendar of its own.
struct ColumnStage {
    // The counter gives each instance a file name of its own, such as tohome-1.json, so a reminder
    // kept by one test is not found by the next in the same run.
    ColumnStage() {
        static int counter = 0;
        store = std::make_shared<services::EventStore>(
            core::DataFolder::file("tohome-" + std::to_string(++counter) + ".json"));
    }
    // Puts a new page on top and makes it the current screen. The title, column id and calendar
    // are set before the push, because showing the page already sends its first request. The
    // calendar factory points back to this object, which must therefore outlive the screen.
    std::shared_ptr<ZOPToHomeViewController> open(const std::string& title = "家政保洁") {
        screen = std::make_shared<ZOPToHomeViewController>();
        screen->setTitle(title);
        screen->setColumn_id(2);
        screen->setCalendarFactory([this] { return std::make_shared<RQActionOnCalendar>(store); });
        return stage.push(screen);
    }
    // Settling lets the page lay out its new content, and clearing the HUD keeps its text from
    // being taken for the page's own. The assertion leaves just this function: without a pending
    // request the test is marked failed but the caller carries on.
    void answer(const Json& data) {
        ASSERT_TRUE(api.succeedLatest("zop.c.getColumn", data));
        stage.settle();
        stage.clearHud();
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<services::EventStore> store;
    std::shared_ptr<ZOPToHomeViewController> screen;
};

class ZOPToHomeViewControllerTest : public ::testing::Test, protected ColumnStage {
  protected:
    void SetUp() override {
        core::UserDefaults::standard().remove(RQActionOnCalendar::dicKeyWithKey("zoptohometeams_1"));
        services::Permissions::shared().resetForTesting();
        // With access already granted a tap on the reminder button writes at once; the test about
        // asking sets another status.
        services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar,
                                                            AuthorizationStatus::Authorized);
        // The server's clock runs an hour ahead of the device's.
        ZOPSettings::sharedInstance().setServerTime(3600);
    }
    void TearDown() override {
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        stage.clearHud();
        hudCleanUp(stage.window(), false);
        services::Permissions::shared().resetForTesting();
        ZOPSettings::sharedInstance().setServerTime(0);
        stage.settle();
    }
    // Gives an empty text when the page has no reminder button, so a comparison fails cleanly
    // instead of reading through null.
    std::string tipTitle() const { return screen->tipButton() ? screen->tipButton()->currentTitle() : ""; }
};

TEST_F(ZOPToHomeViewControllerTest, TheSaleStateFollowsTheServersClock) {
    // Read once, so the first case lies on the boundary: a sale counts as begun from its very
    // second. By the device's clock, an hour behind, that same moment would still be in the
    // future.
    const std::int64_t now = ZOPResidentState::serverNow();
    struct Case {
        const char* what;
        std::int64_t begin;
        bool begun;
    };
    const Case cases[] = {
        {"begins now", now, true},
        {"began an hour ago", now - 3600, true},
        {"begins tomorrow", now + kDay, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        answer(column(Json::array({entry(c.begin)}), 2));
        ASSERT_NE(screen->tableView().tableHeaderView(), nullptr);
        auto& header = *screen->tableView().tableHeaderView();
        // The header has the same height whether the sale runs or is still to come.
        EXPECT_DOUBLE_EQ(header.frame().height(), 148);
        EXPECT_TRUE(host::TestDriver::findText(header, "好帮手家政"));
        if (c.begun) {
            EXPECT_TRUE(host::TestDriver::findText(header, "仅剩88份"));
            EXPECT_TRUE(stage.shows("立即抢购"));
            EXPECT_EQ(screen->footView(), nullptr);
            // A running sale has no bar at the bottom, so the checks on date and reminder below do
            // not apply.
            continue;
        }
        const std::string date = LWDateUtil::dateStringKaiQiangWithSeconds(c.begin);
        // The expected date comes from the same helper the page may use, so its form of two-digit
        // month and day is checked on its own.
        EXPECT_TRUE(std::regex_match(date, std::regex("\\d\\d月\\d\\d日"))) << date;
        EXPECT_TRUE(host::TestDriver::findText(header, date));
        EXPECT_TRUE(stage.shows("即将开始"));
        ASSERT_NE(screen->footView(), nullptr);
        EXPECT_EQ(screen->footView()->superview(), screen->view().get());
        EXPECT_DOUBLE_EQ(screen->footView()->frame().maxY(), screen->view()->bounds().height());
        EXPECT_TRUE(stage.shows(date + "开抢"));
        EXPECT_EQ(tipTitle(), "提醒我");
        // A reload that brings no entry keeps the header and the bar of the earlier one.
        screen->loadData(0);
        answer(column(Json::array(), 2));
        EXPECT_NE(screen->tableView().tableHeaderView(), nullptr);
        EXPECT_NE(screen->footView(), nullptr);
    }
}

TEST_F(ZOPToHomeViewControllerTest, TheReminderIsKeptForTheStartAndItsLinkLeadsBack) {
    const std::int64_t begin = ZOPResidentState::serverNow() + kDay;
    // The title is full of characters that have a meaning in a link: unescaped, & would start a
    // new value and # would cut the rest off.
    open("家政 & 保洁=好+快#1");
    answer(column(Json::array({entry(begin)}), 1));
    ASSERT_NE(screen->tipButton(), nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*screen->tipButton()));
    const auto events = store->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, "Quilvane到家服务抢购");
    // The event starts at the sale's server time as it stands, without the hour between the clocks
    // being taken off.
    EXPECT_DOUBLE_EQ(events[0].startDate, static_cast<double>(begin));
    // The title is one query value; "time" and "token" carry the start, never a sign-in token.
    const std::string notes = events[0].notes;
    const std::string prefix = "点击去Quilvane购买 ";
    // Finding the prefix at position 0 means the notes begin with it; what follows must parse as a
    // link by itself.
    ASSERT_EQ(notes.rfind(prefix, 0), 0u);
    const auto link = core::Url::parse(notes.substr(prefix.size()));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->host(), "tohome");
    const std::string key = "zoptohometeams_" + std::to_string(begin);
    std::vector<std::string> names;
    for (const auto& item : link->queryItems()) names.push_back(item.name);
    // The comparison is on an ordered list, so a missing, extra or moved parameter fails.
    EXPECT_EQ(names, (std::vector<std::string>{"time", "fromCalendar", "token", "column_id", "title"}));
    EXPECT_EQ(link->queryValue("title"), "家政 & 保洁=好+快#1");
    EXPECT_EQ(link->queryValue("column_id"), "2");
    EXPECT_EQ(link->queryValue("token"), key);
    EXPECT_EQ(link->queryValue("time"), std::to_string(begin));
    // The button is read again on the next turn.
    core::RunLoop::main().runPending();
    EXPECT_EQ(tipTitle(), "取消提醒");
    // Another item starting at the same moment finds the same reminder.
    screen->loadData(0);
    // The key is built from the start time alone, so item 78 shares the reminder of item 77 and a
    // tap on its button removes it.
    Json twin = entry(begin);
    twin["id"] = 78;
    answer(column(Json::array({twin}), 1));
    EXPECT_EQ(tipTitle(), "取消提醒");
    ASSERT_TRUE(host::TestDriver::tap(*screen->tipButton()));
    core::RunLoop::main().runPending();
    EXPECT_TRUE(store->events().empty());
    EXPECT_EQ(tipTitle(), "提醒我");
}

TEST_F(ZOPToHomeViewControllerTest, TheButtonIsReadAgainOnlyOnTheNextTurnWhileAccessIsAsked) {
    services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar,
                                                        AuthorizationStatus::NotDetermined);
    open();
    answer(column(Json::array({entry(ZOPResidentState::serverNow() + kDay)}), 1));
    // The handler is called directly and no turn of the run loop follows, so the state right after
    // the tap can be seen.
    screen->tipBtnTap(*screen->tipButton());
    // Access is being asked: nothing is written yet and the button still offers the reminder.
    EXPECT_TRUE(store->events().empty());
    EXPECT_EQ(tipTitle(), "提醒我");
    stage.settle();
    EXPECT_EQ(store->events().size(), 1u) << "added after consent";
}

// Four shops end the list and five leave it open. The second case then loads one more page and
// checks that a pull-down in the meantime is ignored.
TEST_F(ZOPToHomeViewControllerTest, PagesOfShopsEndBelowFiveAndEveryShopIsUnfolded) {
    struct Case {
        std::size_t first;
        bool more;
    };
    for (const auto& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.first);
        open();
        // The first request is already recorded by the push, before any answer is given.
        EXPECT_EQ(api.calls.back().body["offset"], 0);
        EXPECT_EQ(api.calls.back().body["columnId"], 2);
        answer(column(Json::array({entry(0)}), c.first));
        ASSERT_EQ(screen->datasource().size(), c.first);
        // Here a true fold goes with a shop that shows everything, as the tile count and the
        // hidden button below bear out.
        for (const auto& shop : screen->datasource()) EXPECT_TRUE(shop->fold);
        EXPECT_EQ(screen->refreshFooter().state() == ui::RefreshState::NoMoreData, !c.more);
        // Every shop shows all of its tiles and no fold button.
        stage.settle();
        // Tiles are counted against the cells found in the table and not against the shops, so the
        // check holds however many rows the table has built.
        EXPECT_EQ(host::TestDriver::findAll<ZOPTeamView>(screen->tableView()).size(),
                  3 * host::TestDriver::findAll<ZOPPartnerCell>(screen->tableView()).size());
        for (auto* row : host::TestDriver::findAll<ZOPPartnerCell>(screen->tableView())) {
            EXPECT_TRUE(row->moreButton().isHidden());
        }
        if (!c.more) continue;
        screen->refreshFooter().beginRefreshing();
        stage.settle(0.5);
        // The offset advances by ten for a page and not by the shops received: five came, yet the
        // next request asks from 10.
        EXPECT_EQ(api.calls.back().body["offset"], 10);
        // A pull-down while the next page loads sends nothing.
        const std::size_t sent = api.calls.size();
        screen->refreshHeader().beginRefreshing();
        stage.settle(0.5);
        EXPECT_EQ(api.calls.size(), sent);
        // This answers the load of the next page, the latest request still waiting. Its two shops
        // are added to the first five, making seven, and the page count goes to 2.
        answer(column(Json::array(), 2, 200));
        EXPECT_EQ(screen->datasource().size(), c.first + 2);
        EXPECT_EQ(screen->page(), 2);
    }
}

TEST_F(ZOPToHomeViewControllerTest, EmptyFailedAndEntryLessColumns) {
    open();
    answer(column(Json::array(), 0));
    EXPECT_TRUE(stage.shows("没有商家啊"));
    EXPECT_EQ(screen->tableView().tableHeaderView(), nullptr);
    EXPECT_EQ(screen->footView(), nullptr);
    screen->loadData(0);
    // The failure's message takes the place of the empty column's, and the page count stays where
    // the first load left it.
    ASSERT_TRUE(api.failLatest("zop.c.getColumn"));
    stage.settle();
    stage.clearHud();
    EXPECT_FALSE(stage.shows("没有商家啊"));
    EXPECT_TRUE(stage.shows("服务器忙"));
    EXPECT_EQ(screen->page(), 1);
}

TEST_F(ZOPToHomeViewControllerTest, TilesOpenTheItemUnlessThePageIsPulledDown) {
    open();
    answer(column(Json::array({entry(0)}), 1));
    stage.settle();
    auto tiles = host::TestDriver::findAll<ZOPTeamView>(screen->tableView());
    ASSERT_FALSE(tiles.empty());
    screen->refreshHeader().beginRefreshing();
    // The tap is handed to the page directly while its refresh is still unanswered; the page must
    // stay on top.
    screen->partnerCellTeamViewTap(tiles[0]->team());
    stage.settle(0.5);
    EXPECT_EQ(stage.top(), screen.get());
    answer(column(Json::array({entry(0)}), 1));
    // The answer ends the refresh and fills the table again, so the tiles are looked up anew: the
    // earlier pointers may belong to views that are gone.
    tiles = host::TestDriver::findAll<ZOPTeamView>(screen->tableView());
    ASSERT_FALSE(tiles.empty());
    ASSERT_TRUE(host::TestDriver::tap(*tiles[0]));
    stage.settle();
    auto* opened = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->className(), "ZOPTeamViewController");
    EXPECT_EQ(opened->properties()["fromPage"], "ToHomePage");
    // The first item of the first shop: 100 * 10 + 0.
    EXPECT_EQ(opened->properties()["teamId"], 1000);
}

// The column page: its sale on top over its shops; the same column when a later load fails; an empty column.
TEST(Shots, ToHomeColumnPage) {
    // Uses the helper without the fixture, so the clock shift and the calendar permission are not
    // set; a sale that began at 0 and an empty column do not depend on either.
    ColumnStage page;
    page.open();
    page.answer(column(Json::array({entry(0)}), 2));
    page.stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(page.stage.window(), "home_tohome_column"));
    page.screen->loadData(0);
    ASSERT_TRUE(page.api.failLatest("zop.c.getColumn"));
    page.stage.settle();
    page.stage.clearHud();
    EXPECT_TRUE(host::Screenshot::writeShot(page.stage.window(), "home_tohome_column_failed"));
    page.open("空栏目");
    page.answer(column(Json::array(), 0));
    EXPECT_TRUE(host::Screenshot::writeShot(page.stage.window(), "home_tohome_column_empty"));
}

}  // namespace
