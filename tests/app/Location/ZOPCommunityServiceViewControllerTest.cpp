/*
 * Tests the community-life tab from its first load to signing out, against a scripted server.
 * open() puts the tab on a stage, which sends its first requests; answer() succeeds the open calls
 * of one api and lets the stage settle, and the test then reads rows, header, bar and recorded
 * events. The set answered remembers which calls were handled, so unanswered() tells what a step
 * has sent. Links and sign-ins go through shared hooks that the fixture installs and clears again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPUnusualCell.h"
#include "app/Location/Public/ZOPLocationScreens.h"
#include "app/Location/ZOPCommunityServiceViewController.h"
#include "app/Location/ZOPNoticePubCell.h"
#include "app/Location/ZOPPackagesViewController.h"
#include "app/Location/ZOPShopNextDoorCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPMessageButton.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/NotificationCenter.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationBar.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/lists/TableViewCell.h"
#include "tests/app/Location/support/LifeData.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The stage's stack stands for the selected tab.
class StageShell : public ZOPAppShell {
  public:
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override {
        return selected;
    }
    std::shared_ptr<ui::NavigationController> selected;
};

// The community is chosen in SetUp, but the screen is not made before open(), so a test can still
// change the setup ahead of the first load.
class ZOPCommunityServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lifetest::chooseCommunity(1);
        services::Analytics::shared().resetForTesting();
        core::Application::shared().resetForTesting();
        // Both handlers accept what they are given, so https and tel links count as handled, and
        // tests read them from openedURLs().
        core::Application::shared().registerHandler("https", [](const core::Url&) { return true; });
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
        ZOPScreenRegistry::shared().resetForTesting();
        registerLocationScreens();
        // The router and the presenter below capture this fixture, so TearDown has to clear them
        // before it is destroyed.
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
        // No login screen appears: the success callback is kept, and the test calls it at the
        // moment the sign-in should be over.
        ZOPSignInGate::setPresenter(
            [this](const auto&, ZOPSignInGate::Success success) { logins.push_back(std::move(success)); });
    }
    void TearDown() override {
        ZOPUrlHandle::sharedInstance().setRouter({});
        ZOPSignInGate::setPresenter({});
        ZOPAppShell::setDelegate(nullptr);
        ZOPScreenRegistry::shared().resetForTesting();
        core::Application::shared().resetForTesting();
    }

    std::shared_ptr<ZOPCommunityServiceViewController> open() {
        screen = std::make_shared<ZOPCommunityServiceViewController>();
        // The stage is not settled here, so a test can look at the first requests before anything
        // else happens.
        stage = std::make_unique<qvtest::ScreenStage>(screen);
        return screen;
    }
    // Answers every call of `api` not answered yet.
    void answer(const std::string& api, const nlohmann::json& data) {
        // The size is read on each pass, so a call of the same api sent while an answer is handled
        // gets the same data.
        for (std::size_t i = 0; i < server.calls.size(); ++i) {
            if (server.calls[i].api == api && !answered.contains(i)) {
                answered.insert(i);
                server.succeed(i, data);
            }
        }
        stage->settle();
    }
    std::vector<std::string> unanswered() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < server.calls.size(); ++i) {
            // Names stay in the order of sending, so tests can compare the whole list.
            if (!answered.contains(i)) names.push_back(server.calls[i].api);
        }
        return names;
    }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& record : services::Analytics::shared().records()) {
            // Records of other kinds are left out. A label is joined with a colon, as in
            // kUMNotice:operation.
            if (record.kind == "event")
                names.push_back(record.name + (record.label.empty() ? "" : ":" + record.label));
        }
        return names;
    }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    // Indexes into server.calls. A call failed directly on the server has to be added by hand.
    std::set<std::size_t> answered;
    std::shared_ptr<ZOPCommunityServiceViewController> screen;
    // Declared after the server and the resident, so it is destroyed before them.
    std::unique_ptr<qvtest::ScreenStage> stage;
    std::vector<std::string> routed;
    std::vector<ZOPSignInGate::Success> logins;
};

TEST(ZOPCommunityServiceLook, HeaderPictureAndBarAlphaFollowTheFormulas) {
    EXPECT_EQ(ZOPCommunityServiceViewController::parallaxHeight(320), 85);
    EXPECT_EQ(ZOPCommunityServiceViewController::parallaxHeight(375), 111);
    // The bar is clear up to -100 and solid from -36. The values fit an even rise over the 64
    // points between them: -68 is 32 points in, and 32 / 64 = 0.5.
    const std::vector<std::pair<double, double>> alphas = {
        {-175, 0}, {-100, 0}, {-68, 0.5}, {-36, 1}, {40, 1}};
    for (const auto& [offset, alpha] : alphas) {
        EXPECT_DOUBLE_EQ(ZOPCommunityServiceViewController::barAlpha(offset), alpha) << offset;
    }
}

TEST_F(ZOPCommunityServiceTest, LoadsTwiceOnFirstShowAndAsksForTheBadgeOnlySignedIn) {
    open();
    // Two equal pairs, because the first showing loads twice. Nobody is signed in, so no unread
    // count is asked for.
    EXPECT_EQ(unanswered(), (std::vector<std::string>{"zop.l.community", "zop.c.notices", "zop.l.community",
                                                      "zop.c.notices"}));
    EXPECT_EQ(server.calls[1].body["communityId"], 1);
    EXPECT_EQ(server.calls[1].body["offset"], 0);
    EXPECT_EQ(server.calls[1].body["limit"], 10);
    EXPECT_EQ(events(), std::vector<std::string>{"kUMLife"});
    EXPECT_EQ(screen->titleL().text(), "翠苑一区");
    EXPECT_EQ(screen->addressL().text(), "西湖区文二西路翠苑一区");

    // This answers both copies of the request, so what is unanswered further down comes from the
    // reload.
    answer("zop.l.community", lifetest::community(1, 1));
    answer("zop.c.notices", nlohmann::json::array());
    lifetest::signIn();
    // Loads at once. The reload that signing in brings by itself comes three seconds later and is
    // not part of the list checked next.
    screen->loadData();
    EXPECT_EQ(unanswered(),
              (std::vector<std::string>{"zop.l.community", "zop.c.notices", "zop.l.getUnreadCount"}));
    answer("zop.l.getUnreadCount", 3);
    ASSERT_NE(screen->maliButton(), nullptr);
    auto badge = badgeView(*screen->maliButton());
    ASSERT_NE(badge, nullptr);
    // Centre minus left is half the button's width, so the badge starts 14 points right of the
    // middle: in a button 100 wide, x is 50 + 14 = 64.
    EXPECT_EQ(badge->frame(),
              ui::Rect(centerX(*screen->maliButton()) - left(*screen->maliButton()) + 14, 16, 16, 16));
}

// The page has no title in its bar: its head, the point and its address, is where a screen reader arrives
// and what it reads first.
TEST_F(ZOPCommunityServiceTest, AReaderArrivesAtThePointAndItsAddress) {
    // Arrival keeps its state outside the test, so it is reset at the start and again at the end.
    host::Arrival::reset();
    open();
    answer("zop.l.community", lifetest::community(1, 1));
    answer("zop.c.notices", nlohmann::json::array());
    host::Arrival::follow(stage->window());
    ui::View* focused = host::KeyFocus::focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, &screen->titleL());
    EXPECT_EQ(host::ViewRoles::kind(*focused), host::AccessKind::Heading);
    // The focus is on the label with the point's name, but the spoken name also takes in the
    // address, which has a label of its own.
    EXPECT_EQ(host::ViewRoles::name(*focused), "翠苑一区 西湖区文二西路翠苑一区");
    host::Arrival::reset();
}

TEST_F(ZOPCommunityServiceTest, ServiceRowShowsOnlyForAKnownCommunity) {
    open();
    // The header is 10 high without the service row and 108 with it.
    EXPECT_DOUBLE_EQ(height(*screen->tableView().tableHeaderView()), 10);
    // The 0 makes this a community without services: the row stays away, and its parcel button
    // does not exist.
    answer("zop.l.community", lifetest::community(1, 0));
    EXPECT_DOUBLE_EQ(height(*screen->tableView().tableHeaderView()), 10);
    EXPECT_EQ(screen->maliButton(), nullptr);
    EXPECT_FALSE(stage->shows("小邮局"));

    screen->loadData();
    answer("zop.l.community", lifetest::community(1, 1));
    EXPECT_DOUBLE_EQ(height(*screen->tableView().tableHeaderView()), 108);
    for (const char* title : {"小邮局", "今日管家", "联系物业"}) EXPECT_TRUE(stage->shows(title)) << title;

    screen->loadData();  // a failed answer keeps the buttons
    server.fail(server.calls.size() - 3);
    answered.insert(server.calls.size() - 3);
    stage->settle();
    EXPECT_DOUBLE_EQ(height(*screen->tableView().tableHeaderView()), 108);
}

TEST_F(ZOPCommunityServiceTest, ParcelEntryPassesTheSignInGate) {
    open();
    answer("zop.l.community", lifetest::community(1, 1));
    ASSERT_TRUE(stage->tap("小邮局"));
    // The gate holds the tap back: the tab stays on top until the kept callback runs.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(stage->top(), screen.get());
    logins[0](2);  // registered counts as well
    stage->settle();
    EXPECT_NE(dynamic_cast<ZOPPackagesViewController*>(stage->top()), nullptr);
    // After passing the login the entry is recorded as kUMMyExpress; for a resident already signed
    // in it is recorded as kUMYouju, checked at the end.
    EXPECT_EQ(events(), (std::vector<std::string>{"kUMLife", "kUMMyExpress"}));

    stage->navigation().popToRootViewController(false);
    stage->settle();
    lifetest::signIn();
    ASSERT_TRUE(stage->tap("小邮局"));
    EXPECT_EQ(logins.size(), 1u);
    EXPECT_NE(dynamic_cast<ZOPPackagesViewController*>(stage->top()), nullptr);
    EXPECT_EQ(events().at(2), "kUMYouju");
}

TEST_F(ZOPCommunityServiceTest, StewardPageOpensThroughTheRouterAndTheOfficeThroughTheDialler) {
    open();
    answer("zop.l.community", lifetest::community(1, 1, "0571-8800 0000"));
    ASSERT_TRUE(stage->tap("今日管家"));
    // The steward link carries the community's id and goes to the router. The exact list of opened
    // URLs further down shows that it was not opened through the application.
    EXPECT_EQ(routed, std::vector<std::string>{"https://m.quilvane.com/h5/steward.html?community_id=1"});
    EXPECT_EQ(events().back(), "kUMSteward");

    ASSERT_TRUE(stage->tap("联系物业"));
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The sheet shows the number as the server wrote it, but the tel link drops the dash and the
    // space.
    ASSERT_TRUE(sheets[0]->pressButton("0571-8800 0000"));
    stage->settle();
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"tel:057188000000"});

    screen->loadData();
    answer("zop.l.community", lifetest::community(1, 1, ""));
    ASSERT_TRUE(stage->tap("联系物业"));
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());
}

TEST_F(ZOPCommunityServiceTest, NoticeRowsFollowTheirKind) {
    open();
    answer("zop.l.community", lifetest::community(1, 1));
    // One notice of each kind, because the kind decides the cell class, the row's height and what
    // a tap does.
    const nlohmann::json list = {lifetest::notice(1, "community", "停水通知", "周六停水。"),
                                 lifetest::notice(2, "operation", "", "满39免配送费。"),
                                 lifetest::notice(3, "activity", "音乐会", "报名")};
    answer("zop.c.notices", list);
    ASSERT_EQ(screen->notices().size(), 3u);
    auto& table = screen->tableView();
    EXPECT_NE(dynamic_cast<ZOPNoticePubCell*>(screen->cellForRow(table, {0, 0}).get()), nullptr);
    EXPECT_NE(dynamic_cast<ZOPShopNextDoorCell*>(screen->cellForRow(table, {0, 1}).get()), nullptr);
    EXPECT_NE(dynamic_cast<ZOPUnusualCell*>(screen->cellForRow(table, {0, 2}).get()), nullptr);
    // The height has to come from the same class as the cell, since a height worked out by another
    // class would not fit the row.
    EXPECT_EQ(screen->heightForRow(table, {0, 0}),
              ZOPNoticePubCell::RQCellHeightWithModel(screen->notices()[0]));
    EXPECT_EQ(screen->heightForRow(table, {0, 1}),
              ZOPShopNextDoorCell::RQCellHeightWithModel(screen->notices()[1]));
    EXPECT_EQ(screen->heightForRow(table, {0, 2}), 47.0);

    screen->didSelectRow(table, {0, 1});
    EXPECT_EQ(routed,
              std::vector<std::string>{"https://m.quilvane.com/h5/notice.html?id=102&community_id=1"});
    // An activity opens the store page through the application instead of the router, so routed
    // stays at one entry.
    screen->didSelectRow(table, {0, 2});
    EXPECT_EQ(routed.size(), 1u);
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{ZOPStorePage::url()});
    EXPECT_EQ(events(), (std::vector<std::string>{"kUMLife", "kUMNotice:operation", "kUMNotice:activity"}));
}

TEST_F(ZOPCommunityServiceTest, PagesByTenUntilAShortPage) {
    open();
    const std::size_t sent = server.calls.size();
    screen->refreshFooter().beginRefreshing();  // a pull while the first page loads sends nothing
    stage->settle();
    EXPECT_EQ(server.calls.size(), sent);
    // The refused pull must also end the footer's refreshing, or it would go on waiting for an
    // answer that nobody asked for.
    EXPECT_FALSE(screen->refreshFooter().isRefreshing());

    // Both of the first loads get these ten notices, yet ten rows result and not twenty, because a
    // first page replaces the rows. A full page of ten leaves the footer ready for more.
    answer("zop.c.notices", lifetest::notices(1, 10));
    EXPECT_EQ(screen->page(), 1);
    EXPECT_EQ(screen->notices().size(), 10u);
    EXPECT_NE(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    screen->refreshFooter().beginRefreshing();
    stage->settle();
    ASSERT_EQ(server.calls.size(), sent + 1);
    EXPECT_EQ(server.calls.back().api, "zop.c.notices");
    // The offset is the number of loaded pages times the page size: 1 * 10 = 10.
    EXPECT_EQ(server.calls.back().body["offset"], 10);
    // No notices are fewer than ten, so the end of the list is reached. The empty page still
    // counts, which takes page() to 2.
    answer("zop.c.notices", nlohmann::json::array());
    EXPECT_EQ(screen->notices().size(), 10u);
    EXPECT_EQ(screen->page(), 2);
    EXPECT_EQ(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);

    screen->loadData();  // the first page again: the end of the list is forgotten, rows replaced
    // Ids from 20 on tell the new rows from the old ones, so the check on the first id shows a
    // replacement.
    answer("zop.c.notices", lifetest::notices(20, 10));
    EXPECT_NE(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(screen->notices().front().id, 20);
    EXPECT_EQ(screen->page(), 1);
}

TEST_F(ZOPCommunityServiceTest, AFailedFirstPageEmptiesTheListAndALaterOneKeepsIt) {
    open();
    answer("zop.c.notices", lifetest::notices(1, 10));
    // Pages count from 0, so this asks for the second one.
    screen->loadNoticesWithPage(1);
    stage->advance(0.5);  // the loading HUD has faded in
    server.fail(server.calls.size() - 1);
    // server.fail() goes past answer(), so the call is marked here; otherwise a later answer()
    // would succeed a call that has already failed.
    answered.insert(server.calls.size() - 1);
    stage->settle();
    EXPECT_EQ(screen->notices().size(), 10u);
    EXPECT_EQ(screen->page(), 1);
    EXPECT_FALSE(screen->isLoading());
    auto hud = getExistHUD(*screen->view());
    ASSERT_NE(hud, nullptr);
    // The HUD object can still be found after it is hidden; having no superview is what shows that
    // it has left the screen.
    EXPECT_EQ(hud->superview(), nullptr);  // the loading HUD is gone

    screen->loadNoticesWithPage(0);
    server.fail(server.calls.size() - 1);
    answered.insert(server.calls.size() - 1);
    stage->settle();
    EXPECT_TRUE(screen->notices().empty());
}

TEST_F(ZOPCommunityServiceTest, BarFadesInAsTheHeaderScrollsAway) {
    open();
    auto& bar = stage->navigation().navigationBar();
    auto& table = screen->tableView();
    table.setContentOffset(ui::Point(0, -111));
    // Called directly, so the bar is brought up to date for the new offset without a drag.
    screen->scrollViewDidScroll(table);
    ASSERT_NE(bar.overlayView(), nullptr);
    EXPECT_DOUBLE_EQ(bar.overlayView()->backgroundColor().alpha(), 0.0);
    // A clear bar goes with a selected button and an empty title. At half alpha, checked below,
    // button and title have already switched.
    EXPECT_TRUE(screen->noticeButton().isSelected());
    EXPECT_EQ(screen->title(), "");
    table.setContentOffset(ui::Point(0, -68));
    screen->scrollViewDidScroll(table);
    EXPECT_DOUBLE_EQ(bar.overlayView()->backgroundColor().alpha(), 0.5);
    EXPECT_FALSE(screen->noticeButton().isSelected());
    EXPECT_EQ(screen->title(), "社区生活");

    stage->navigation().pushViewController(std::make_shared<ui::ViewController>(), false);
    stage->settle();
    // The bar is shared by the whole stack, so the tab must take its overlay away when another
    // screen covers it.
    EXPECT_EQ(bar.overlayView(), nullptr);
}

TEST_F(ZOPCommunityServiceTest, ReloadsOnAppearOnlyWhenTheCommunityChanged) {
    open();
    answer("zop.l.community", lifetest::community(1, 1));
    answer("zop.c.notices", nlohmann::json::array());
    stage->navigation().pushViewController(std::make_shared<ui::ViewController>(), false);
    stage->settle();
    // Coming back shows the tab again. With the community unchanged, that sends nothing.
    stage->navigation().popViewController(false);
    stage->settle();
    EXPECT_TRUE(unanswered().empty());

    lifetest::chooseCommunity(2);
    stage->settle();
    EXPECT_TRUE(unanswered().empty());  // the header changes at once, the lists on the next showing
    stage->navigation().pushViewController(std::make_shared<ui::ViewController>(), false);
    stage->settle();
    stage->navigation().popViewController(false);
    stage->settle();
    // One pair this time, not two as on the first showing.
    ASSERT_EQ(unanswered(), (std::vector<std::string>{"zop.l.community", "zop.c.notices"}));
    EXPECT_EQ(server.calls.back().body["communityId"], 2);
}

TEST_F(ZOPCommunityServiceTest, SignInReloadsThreeSecondsLaterAndSignOutReturnsToTheTab) {
    open();
    answer("zop.l.community", lifetest::community(1, 1));
    answer("zop.c.notices", nlohmann::json::array());
    lifetest::signIn();  // the settings tell every screen
    // The delay is pinned from both sides: nothing is sent after 2.9 seconds, and the requests are
    // there after 2.9 + 0.2 = 3.1.
    stage->advance(2.9);
    EXPECT_TRUE(unanswered().empty());
    stage->advance(0.2);
    EXPECT_EQ(unanswered(),
              (std::vector<std::string>{"zop.l.community", "zop.c.notices", "zop.l.getUnreadCount"}));
    answer("zop.l.getUnreadCount", 2);
    ASSERT_NE(badgeView(*screen->maliButton()), nullptr);

    // The shell tells the app which stack is selected, so that signing out can take the pushed
    // screen off it.
    StageShell shell;
    shell.selected = stage->sharedNavigation();
    ZOPAppShell::setDelegate(&shell);
    stage->navigation().pushViewController(std::make_shared<ui::ViewController>(), false);
    stage->settle();
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);  // signs out
    stage->settle();
    EXPECT_EQ(stage->top(), screen.get());
    EXPECT_EQ(badgeView(*screen->maliButton()), nullptr);
    // Cleared here because shell ends with the test body, before TearDown runs.
    ZOPAppShell::setDelegate(nullptr);
}

TEST_F(ZOPCommunityServiceTest, DoubleTapScrollsToTheFirstNoticeOnlyWithNotices) {
    open();
    auto& table = screen->tableView();
    const ui::Point rest = table.contentOffset();
    screen->tabBarItemDoubleClicked();
    // Without notices there is no first row to go to, so the offset has to stay as it was.
    stage->settle();
    EXPECT_EQ(table.contentOffset().y, rest.y);
    answer("zop.c.notices", lifetest::notices(1, 10));
    // Starts far down the list, so ending at the first row proves that the double tap moved the
    // table.
    table.setContentOffset(ui::Point(0, 600));
    screen->tabBarItemDoubleClicked();
    stage->settle();
    // The row's top minus the top inset places the row just below the inset: a row at 108 with an
    // inset of 64 would give an offset of 44.
    EXPECT_DOUBLE_EQ(table.contentOffset().y, table.rectForRow({0, 0}).y() - table.contentInset().top);
}

// By keys alone: Tab from the tenth notice, the last of the first page, asks for the next page and goes on to
// its first notice once it has come, not past the list; Shift+Tab goes back to the tenth.
TEST_F(ZOPCommunityServiceTest, TabFromTheLastNoticeLoadedGoesToTheFirstOfTheNextPage) {
    open();
    answer("zop.l.community", lifetest::community(1, 1));
    answer("zop.c.notices", lifetest::notices(1, 10));
    auto& table = screen->tableView();
    // The notice whose row holds the keyboard's focus, counted from 0; -1 where the focus is on no notice.
    const auto focusedNotice = [&]() -> std::int64_t {
        // The focus may sit on a view inside a row, so the search climbs to the nearest cell and
        // asks the table for its row. A cell the table has no path for gives -1 as well.
        for (ui::View* v = host::KeyFocus::focused(); v != nullptr; v = v->superview()) {
            if (auto* cell = dynamic_cast<ui::TableViewCell*>(v)) {
                const auto path = table.indexPathForCell(*cell);
                return path ? path->row : -1;
            }
        }
        return -1;
    };
    // Other controls may take the focus before the rows do, so the number of presses is left open.
    // The limit of 40 ends the loop if the tenth notice is not reached.
    for (int i = 0; i < 40 && focusedNotice() != 9; ++i)
        host::TestDriver::pressKey(host::TestDriver::DesktopKey::Tab);
    ASSERT_EQ(focusedNotice(), 9);
    const std::size_t sent = server.calls.size();
    host::TestDriver::pressKey(host::TestDriver::DesktopKey::Tab);
    ASSERT_EQ(server.calls.size(), sent + 1) << "the next page asked for";
    EXPECT_EQ(server.calls.back().body["offset"], 10);
    // Rows 0 to 9 hold the first page, so the first new notice is row 10, and 10 + 4 makes 14
    // rows. No key is pressed after this answer: the focus moves when the page arrives.
    answer("zop.c.notices", lifetest::notices(11, 4));
    ASSERT_EQ(screen->notices().size(), 14u);
    EXPECT_EQ(focusedNotice(), 10) << "the first notice of the next page";
    // Going back one step must land on the tenth notice, which shows that the new rows joined the
    // tab order right after it.
    host::TestDriver::pressKey(host::TestDriver::DesktopKey::ShiftTab);
    EXPECT_EQ(focusedNotice(), 9);
}

}  // namespace
