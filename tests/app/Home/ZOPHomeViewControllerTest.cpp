/*
 * Tests the home screen from server answer to visible result, with a scripted API manager standing
 * where the network would be. The fixture stores a current point, pushes the screen and answers
 * its latest request with JSON built by page(), banner() and team(); checks then read the table's
 * data source, the analytics records, the routed links or the top of the navigation stack.
 * Settings, caches, the clock and the shell delegate are shared by the process, so tests that
 * change them put them back. Time-driven parts such as refreshing, the fly-to-cart picture and the
 * advertisement retry run on simulated time. The title view, the delivered-order bar and the
 * pop-up are covered as well, partly without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Home/ZOPHomeCommitSendView.h"
#include "app/Home/ZOPHomeNineNineCell.h"
#include "app/Home/ZOPHomeNineNineSectionView.h"
#include "app/Home/ZOPHomeTitleView.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Home/ZOPQRCodeViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPAdModel.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenReading.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;

// In epoch seconds, and well past the 1800000000 that page() uses as server time, so no item has
// expired in these tests.
constexpr std::int64_t kFarFuture = 4102444800;

// With the default empty url an item opens its own screen, and with a url it goes to the router.
// The id is also put in the title, which keeps items of one block distinct.
Json team(std::int64_t id, const std::string& url = "", std::int64_t vuz = 1) {
    return {{"id", id},
            {"partner_id", 1},
            {"title", "烟台红富士苹果 " + std::to_string(id)},
            {"team_price", "29.90"},
            {"market_price", "39.90"},
            {"max_number", 100},
            {"now_number", 0},
            {"expire_time", kFarFuture},
            {"url", url},
            {"vuz", vuz}};
}

// The title is repeated inside the url, so a routed link tells which entry was tapped. The type
// decides which analytics event a tap logs, if any.
Json banner(const std::string& title, const Json& teams = Json::array(), std::int64_t type = 0) {
    return {{"title", title},
            {"pic", ""},
            {"url", "quilvane://vuz?title=" + title},
            {"type", type},
            {"teams", teams}};
}

// Says which parts of the page hold something. The defaults fill all four, so page({}) is the full
// page, and a test names a shape to leave parts out.
struct PageShape {
    bool navs = true;
    bool categories = true;
    int banners = 2;
    int blocks = 2;
};

// Parts left out stay in the answer as empty arrays, so the tests cover present-but-empty lists
// and not absent keys. City and partner are always sent with id 1, which the advertisement test
// relies on.
Json page(const PageShape& shape, std::int64_t systemTime = 1800000000) {
    Json home = {{"homenavs", Json::array()},
                 {"vuzCategories", Json::array()},
                 {"banners", Json::array()},
                 {"prefectrues", Json::array()},
                 {"systemTime", systemTime},
                 {"partner", {{"id", 1}, {"title", "VUZ特卖"}, {"vuz", 1}}},
                 {"city", {{"id", 1}, {"name", "杭州"}, {"code", "0571"}, {"partner_id", 1}}}};
    if (shape.navs) {
        for (int i = 0; i < 4; ++i)
            home["homenavs"].push_back(banner("入口" + std::to_string(i), Json::array(), 27));
    }
    if (shape.categories) home["vuzCategories"] = Json::array({banner("水果", Json::array(), 26)});
    for (int i = 0; i < shape.banners; ++i) home["banners"].push_back(banner("轮播" + std::to_string(i)));
    for (int b = 0; b < shape.blocks; ++b) {
        // Each block has an entry with three items and one with none, which become three tile rows
        // and a banner row. Item ids are 10 * b + 1 to 3, so block 0 has 1, 2, 3 and block 1 has
        // 11, 12, 13. The markup in the first title lets tests see where it is kept and where it
        // is stripped.
        home["prefectrues"].push_back(
            {{"title", "街区特惠"},
             {"subTitle", "每天上新"},
             {"color", ""},
             {"prefectrue", Json::array({banner("<font color='#ff0000'>鲜果</font>",
                                                {team(10 * b + 1), team(10 * b + 2), team(10 * b + 3)}),
                                         banner("周末花市")})}});
    }
    return home;
}

class ZOPHomeViewControllerTest : public ::testing::Test {
  protected:
    // Everything here has to be in place before show(), because the screen reads the current point
    // and its cached page as it comes up. Analytics and the cart outlive a single test, so both
    // are emptied first.
    void SetUp() override {
        ZOPAppShell::setDelegate(&shell);
        services::Analytics::shared().resetForTesting();
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        ZOPPoi point;
        point.poi = "B0001";
        point.name = "翠苑一区";
        point.community_id = 8;
        point.city_code = "0571";
        point.is_express = 0;
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
    }
    // The router lambda captures this fixture and must go before the fixture does. Pending work is
    // settled while the shell delegate is still set, and the delegate is cleared last because
    // shell is a member that is about to be destroyed.
    void TearDown() override {
        ZOPUrlHandle::sharedInstance().setRouter({});
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        stage.settle();
        ZOPAppShell::setDelegate(nullptr);
    }
    // Kept apart from SetUp so that a test can first seed the cache, the clock or the signed-in
    // user.
    std::shared_ptr<ZOPHomeViewController> show() {
        screen = std::make_shared<ZOPHomeViewController>();
        stage.push(screen);
        return screen;
    }
    // Answers the latest home request.
    void answer(const Json& data) {
        // Without this check an empty call list would make size() - 1 wrap round to a huge index.
        // Being a helper, a failed ASSERT leaves just this function and the test itself goes on.
        ASSERT_FALSE(api.calls.empty());
        api.succeed(api.calls.size() - 1, data);
        stage.settle();
    }
    // Returns the labels in the order they were recorded, so back() is the latest tap.
    static std::vector<std::string> eventsNamed(const std::string& name) {
        std::vector<std::string> labels;
        for (const auto& record : services::Analytics::shared().records()) {
            if (record.kind == "event" && record.name == name) labels.push_back(record.label);
        }
        return labels;
    }
    // Counts events of every name, which lets a test show that nothing was logged beyond the event
    // it expected. The comparison adds 0 or 1 for each record.
    static std::size_t eventCount() {
        std::size_t count = 0;
        for (const auto& record : services::Analytics::shared().records()) count += record.kind == "event";
        return count;
    }
    // Asks the data source directly, so a row need not be scrolled into view. The result is null
    // when the row has another kind of cell, as a banner row may.
    std::shared_ptr<ZOPHomeNineNineCell> tileRow(std::int64_t section, std::int64_t row) {
        return std::dynamic_pointer_cast<ZOPHomeNineNineCell>(
            screen->cellForRow(screen->tableView(), ui::IndexPath(section, row)));
    }

    qvtest::Resident resident;
    residentstate::NetworkShell shell;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPHomeViewController> screen;
    std::vector<std::string> routed;
};

TEST_F(ZOPHomeViewControllerTest, TheScannerButtonIsReadByTheScreenItOpens) {
    show();
    // The button has a picture and no text to read, so its spoken name is tied to the title
    // constant of the scanner screen; changing the title changes both.
    EXPECT_EQ(ui::accessibilityLabel(screen->scanButton()), ZOPQRCodeViewController::kTitle);
}

TEST_F(ZOPHomeViewControllerTest, EveryControlIsReadByWhatItSaysOrDoes) {
    show();
    answer(page(PageShape{}));
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{}) << "at the top";
    ui::TableView& table = screen->tableView();
    // Scrolls to the end so that the lower rows get real cells, which the first check could not
    // see. The lower bound of 0 keeps the offset from going negative when the content is shorter
    // than the table.
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    stage.settle();
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{}) << "at the bottom";
}

TEST_F(ZOPHomeViewControllerTest, SectionsFollowThePage) {
    struct Case {
        const char* name;
        PageShape shape;
        std::vector<double> footers;
        std::vector<std::size_t> rows;
        double header;
    };
    // The carousel keeps a 375 to 150 shape and rounds up: 150 points high on a 375-point screen,
    // and 128 on a 320-point one.
    const double carousel = std::ceil(ui::Screen::bounds().width() / 375 * 150);
    // Sections come in the order navigation, category, then one per block. The first two have one
    // row and a footer of 10, shrinking to 0.01 when nothing follows, as in "grid only". Blocks
    // have four rows and a footer of 0.01. Without banners a header of 0.5 remains, so the table
    // header view exists in every case.
    const Case cases[] = {
        {"everything", {}, {10, 10, 0.01, 0.01}, {1, 1, 4, 4}, carousel},
        {"no navigation", {false, true, 1, 1}, {10, 0.01}, {1, 4}, carousel},
        {"blocks only, no banners", {false, false, 0, 2}, {0.01, 0.01}, {4, 4}, 0.5},
        {"grid only", {true, false, 0, 0}, {0.01}, {1}, 0.5},
    };
    show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same screen receives one page after another, so a section left over from the
        // previous case would show up in the count below.
        answer(page(c.shape));
        ASSERT_EQ(screen->datasource().size(), c.footers.size());
        for (std::size_t s = 0; s < c.footers.size(); ++s) {
            const auto section = static_cast<std::int64_t>(s);
            EXPECT_DOUBLE_EQ(*screen->heightForFooter(screen->tableView(), section), c.footers[s]) << s;
            EXPECT_EQ(screen->numberOfRows(screen->tableView(), section),
                      static_cast<std::int64_t>(c.rows[s]));
        }
        ASSERT_TRUE(screen->tableView().tableHeaderView());
        EXPECT_DOUBLE_EQ(screen->tableView().tableHeaderView()->frame().height(), c.header);
        if (c.shape.banners > 0) {
            EXPECT_EQ(screen->autoScrollView().imageItems().size(),
                      static_cast<std::size_t>(c.shape.banners));
        }
    }
}

TEST_F(ZOPHomeViewControllerTest, APageHoldingNothingSaysSoUntilAPageHoldsSomething) {
    show();
    // Lays the window out before searching, so that the empty-page text reflects the latest
    // answer.
    const auto says = [&] {
        stage.window().layoutIfNeeded();
        return host::TestDriver::findText(*screen->view(), texts::noShops) != nullptr;
    };
    EXPECT_FALSE(says()) << "no page yet: blank, as before any answer";
    // This answer has no sections and no carousel, which is what brings up the text. An empty
    // datasource alone is not enough, as the next page with a single banner shows.
    answer(page({false, false, 0, 0}));
    EXPECT_TRUE(screen->datasource().empty());
    EXPECT_TRUE(says());
    answer(page({false, false, 1, 0}));
    EXPECT_FALSE(says()) << "a carousel alone is something";
    // Goes back to an empty page first, so the last check sees the text removed by the navigation
    // section and not merely still absent.
    answer(page({false, false, 0, 0}));
    answer(page({true, false, 0, 0}));
    EXPECT_FALSE(says());
}

TEST_F(ZOPHomeViewControllerTest, AnEmptyBlockKeepsItsHeaderAndOneBannerMakesAOneItemCarousel) {
    show();
    Json home = page({false, false, 1, 0});
    // The block also lacks subTitle and color, so parsing has to manage without them. It must
    // still become a section: a 40-point header above zero rows.
    home["prefectrues"].push_back({{"title", "空街区"}, {"prefectrue", Json::array()}});
    answer(home);
    ASSERT_EQ(screen->datasource().size(), 1u);
    EXPECT_EQ(screen->numberOfRows(screen->tableView(), 0), 0);
    EXPECT_DOUBLE_EQ(*screen->heightForHeader(screen->tableView(), 0), 40);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<ZOPHomeNineNineSectionView>(screen->viewForHeader(screen->tableView(), 0)));
    EXPECT_EQ(screen->autoScrollView().imageItems().size(), 1u);
}

TEST_F(ZOPHomeViewControllerTest, TileRowTapLogsThePositionAndOpensTheItem) {
    show();
    answer(page({false, false, 0, 1}));
    // Three items of the first entry make three tile rows, the entry without items a banner row.
    ASSERT_EQ(screen->numberOfRows(screen->tableView(), 0), 4);
    // Row 1 is the second item of the first entry, hence team 2. The logged position is the
    // entry's, counted from 1, and not the row's, so the label starts with "1-". The title is
    // logged with its markup.
    screen->didSelectRow(screen->tableView(), ui::IndexPath(0, 1));
    stage.settle();
    EXPECT_EQ(eventsNamed(ZOPHomeViewController::kDistrictEvent),
              std::vector<std::string>{"1-<font color='#ff0000'>鲜果</font>"});
    auto* item = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->className(), "ZOPTeamViewController");
    EXPECT_EQ(item->properties()["teamId"], 2);
    EXPECT_EQ(item->properties()["fromPage"], ZOPHomeViewController::kFlashSaleFromPage);

    // The item screen is still on top, so the stack goes back to its root before the next tap.
    stage.navigation().popToRootViewController(false);
    stage.settle();
    // Row 3 follows the three tiles and belongs to the second entry, so the label starts with
    // "2-". With no items to open, the entry's link goes to the router.
    screen->didSelectRow(screen->tableView(), ui::IndexPath(0, 3));
    EXPECT_EQ(eventsNamed(ZOPHomeViewController::kDistrictEvent).back(), "2-周末花市");
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://vuz?title=周末花市"});
}

TEST_F(ZOPHomeViewControllerTest, ItemsOpenByLinkOrItemScreen) {
    show();
    // An item with a url goes to the router and no screen is pushed, so the home stays on top.
    auto linked = std::make_shared<ZOPTeam>(*ZOPTeam::fromJSON(team(5, "quilvane://team?id=5")));
    screen->homeCellShowTeam(linked);
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://team?id=5"});
    EXPECT_EQ(stage.top(), screen.get());

    // With vuz 0 and no url the item screen opens, but without the fromPage property that the tile
    // tap above carries.
    auto plain = std::make_shared<ZOPTeam>(*ZOPTeam::fromJSON(team(6, "", 0)));
    screen->homeCellShowTeam(plain);
    stage.settle();
    auto* item = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->properties()["teamId"], 6);
    EXPECT_FALSE(item->properties().contains("fromPage"));
}

TEST_F(ZOPHomeViewControllerTest, BannerTapsLogByKindWithThePlainTitleAndAlwaysRoute) {
    show();
    struct Case {
        std::int64_t type;
        const char* event;
    };
    // Type 27 logs the navigation event, type 26 the category event, and type 25 logs nothing.
    // Routing does not depend on the type.
    for (const Case c : {Case{27, ZOPHomeViewController::kNavEvent},
                         Case{26, ZOPHomeViewController::kCategoryEvent}, Case{25, nullptr}}) {
        SCOPED_TRACE(c.type);
        // Records and links are emptied for each case, since the counts below are totals.
        services::Analytics::shared().resetForTesting();
        routed.clear();
        auto entry = std::make_shared<ZOPBanner>(
            *ZOPBanner::fromJSON(banner("<font color='#ff0000'>邻家</font>美食", Json::array(), c.type)));
        screen->bannerViewTap(entry);
        if (c.event) {
            // The markup is stripped here, unlike in the district event, which logs the title as
            // it was sent.
            EXPECT_EQ(eventsNamed(c.event), std::vector<std::string>{"邻家美食"});
            EXPECT_EQ(eventCount(), 1u);
        } else {
            EXPECT_EQ(eventCount(), 0u);
        }
        EXPECT_EQ(routed.size(), 1u);
    }
}

TEST_F(ZOPHomeViewControllerTest, CacheFirstThenServerAndAFailureKeepsPageClockAndCache) {
    // Fixes the device clock so that the server's lead can be checked as an exact number of
    // seconds.
    core::RunLoop::main().setEpochSeconds(1800000000);
    const std::string key = ZOPSettings::sharedInstance().homeDataKey();
    // Seeds a page with one block. The server's answer later has two, so the section and block
    // counts tell the cached page from the fresh one.
    ZOPSettings::objectCache().setObject(key, ZOPHome::fromJSON(page({false, false, 0, 1}))->archive());
    // Starts from a zero difference, so the 125 seen later can come only from the answer.
    ZOPSettings::sharedInstance().setServerTime(0);
    show();
    // The cached page shows before any answer.
    EXPECT_EQ(screen->datasource().size(), 1u);
    // Showing the cached page does not replace the request: one home call has gone out as well.
    EXPECT_EQ(api.apis(), std::vector<std::string>{"zop.c.home"});
    EXPECT_EQ(ZOPSettings::sharedInstance().city()->name, "杭州");

    answer(page({}, 1800000000 + 125));
    EXPECT_EQ(screen->datasource().size(), 4u);
    // What is stored is the difference between the clocks, not the time itself: 1800000125 -
    // 1800000000 = 125.
    EXPECT_EQ(ZOPSettings::sharedInstance().serverTime(), 125);
    EXPECT_EQ(ZOPHome::unarchive(*ZOPSettings::objectCache().object(key))->prefectrues.size(), 2u);

    // The failed reload must leave three things as the last good answer set them: four sections on
    // screen, the 125-second difference and the two-block page in the cache.
    screen->loadData();
    api.fail(api.calls.size() - 1);
    stage.settle();
    EXPECT_EQ(screen->datasource().size(), 4u);
    EXPECT_EQ(ZOPSettings::sharedInstance().serverTime(), 125);
    EXPECT_EQ(ZOPHome::unarchive(*ZOPSettings::objectCache().object(key))->prefectrues.size(), 2u);
    core::RunLoop::main().setEpochSeconds(0);
}

TEST_F(ZOPHomeViewControllerTest, CommunityChangeKeepsTheOldPageUntilTheAnswer) {
    show();
    answer(page({}));
    ZOPPoi other;
    other.poi = "B0002";
    other.name = "嘉绿苑";
    other.community_id = 9;
    // The new point is stored before homeDataKey() is asked again, so the seeded page goes under
    // the key in force after the change.
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, other.archive());
    // The cached page is empty on purpose. If the screen switched to it on the notice, the section
    // count would fall from 4 to 0.
    ZOPSettings::objectCache().setObject(ZOPSettings::sharedInstance().homeDataKey(),
                                         ZOPHome::fromJSON(page({false, false, 0, 0}))->archive());
    core::NotificationCenter::defaultCenter().post(ZOPSettings::kCommunityPoiNotify);
    stage.settle();
    // The title follows the stored point at once, while the sections stay as they were until an
    // answer arrives.
    EXPECT_EQ(screen->titleView().titleLabel().text(), "嘉绿苑");
    EXPECT_EQ(screen->datasource().size(), 4u);
    // The request has failed, and the old page still stays instead of being cleared or replaced
    // from the cache.
    api.fail(api.calls.size() - 1);
    stage.settle();
    EXPECT_EQ(screen->datasource().size(), 4u);
}

TEST_F(ZOPHomeViewControllerTest, AddingFromATileAddsOneUnitAndFliesOnlyWhenTheCartTakesIt) {
    show();
    Json home = page({false, false, 0, 1});
    // Index 1 is the item shown in tile row 1, so row 1 is refused while row 0 can still be
    // bought.
    home["prefectrues"][0]["prefectrue"][0]["teams"][1]["max_number"] = 0;  // sold out: the cart refuses
    answer(home);
    auto& window = stage.window();

    auto refused = tileRow(0, 1);
    ASSERT_TRUE(refused);
    // The call returns an optional, and value_or(true) makes an empty one fail the check. The test
    // therefore demands an explicit false, not just the absence of a yes.
    EXPECT_FALSE(
        screen->nineViewAddTeam(refused->nineView().data(), {90, 30}, refused->nineView().chooseNumView())
            .value_or(true));
    // A refusal must leave no picture in the window and no unit in the cart.
    EXPECT_TRUE(imageVs(window).empty());
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 0);

    auto taken = tileRow(0, 0);
    auto& stepper = taken->nineView().chooseNumView();
    // Goes through the stepper's plus button instead of calling the screen, so the path from the
    // tile to the cart is covered too. The cart changes at once, and the flying picture is removed
    // once its animation ends.
    stepper.changeValue(stepper.plusBtn());
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->quantity(), 1);
    EXPECT_EQ(imageVs(window).size(), 1u);
    stage.advance(2);
    EXPECT_EQ(stepper.value(), 1);
    EXPECT_TRUE(imageVs(window).empty());
}

TEST_F(ZOPHomeViewControllerTest, BecomingActiveRefreshesOnlyAfterAnHour) {
    core::RunLoop::main().setEpochSeconds(1800000000);
    show();
    answer(page({}));
    // A pull-down shows the loading HUD; its end is the time of the last refresh.
    screen->refreshHeader().beginRefreshing();
    stage.settle();
    // One call from showing the screen and one from the pull-down.
    EXPECT_EQ(api.calls.size(), 2u);
    EXPECT_TRUE(screen->refreshHeader().isRefreshing());
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), texts::loading);
    answer(page({}));
    const auto hud = getExistHUD(*screen->view());
    // Accepts both ways for the HUD to be gone: no longer found, or found but detached from its
    // view.
    EXPECT_TRUE(!hud || hud->superview() == nullptr);
    ASSERT_TRUE(screen->refreshHeader().lastUpdatedTime());
    const double finished = *screen->refreshHeader().lastUpdatedTime();
    const auto requests = api.calls.size();
    // The limit is strict. At exactly 3600 seconds after the last refresh nothing is sent, and at
    // 3601 one request goes out, with the same header state and HUD as a pull-down.
    core::RunLoop::main().setEpochSeconds(finished + 3600);
    core::NotificationCenter::defaultCenter().post(core::kApplicationDidBecomeActiveNotification);
    stage.settle();
    EXPECT_EQ(api.calls.size(), requests);
    core::RunLoop::main().setEpochSeconds(finished + 3601);
    core::NotificationCenter::defaultCenter().post(core::kApplicationDidBecomeActiveNotification);
    stage.settle();
    EXPECT_EQ(api.calls.size(), requests + 1);
    EXPECT_TRUE(screen->refreshHeader().isRefreshing());
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), texts::loading);
    core::RunLoop::main().setEpochSeconds(0);
}

TEST(ZOPHomeTitleViewTest, NameAndArrowAreCentredAsOneGroupAndALongNameIsCut) {
    // A width of 215 puts the centre at 107.5. The tolerance of one point in the checks below
    // leaves room for rounding to whole pixels.
    auto title = std::make_shared<ZOPHomeTitleView>(ui::Rect(0, 0, 215, 44));
    title->setTitle("翠苑一区");
    title->layoutIfNeeded();
    const auto& label = title->titleLabel().frame();
    const auto& arrow = title->rightImageView().frame();
    // Takes the middle of the span from the label's left edge to the arrow's right edge, so the
    // pair is centred and not the label alone.
    EXPECT_NEAR(label.minX() + (arrow.maxX() - label.minX()) / 2, 215.0 / 2, 1.0);
    EXPECT_NEAR(arrow.minX(), label.maxX() + 4, 1.0);
    EXPECT_NEAR(arrow.midY(), label.midY(), 1.0);

    title->setTitle("西湖区文二西路翠苑一区东区三幢二单元一零一室的快递柜旁边");
    title->layoutIfNeeded();
    // A long name may use the width left after the arrow and 8 points of spacing. The tiny extra
    // term absorbs floating-point error, and the next check keeps the arrow inside the view.
    EXPECT_LE(title->titleLabel().frame().width(), 215 - title->rightImageView().frame().width() - 8 + 1e-9);
    EXPECT_LE(title->rightImageView().frame().maxX(), 215 + 1.0);
}

}  // namespace

namespace {

TEST_F(ZOPHomeViewControllerTest, TitleTapSignedInOpensAndClosesTheAddressDropDown) {
    // The user is set before the screen appears, because the title tap asks for saved addresses on
    // behalf of a signed-in user.
    ZOPSettings::sharedInstance().setCurrentUser(ZOPUser::fromJSON({{"id", 1}, {"mobile", "13800000001"}}));
    show();
    answer(page({}));
    const std::size_t before = api.calls.size();
    host::TestDriver::tap(screen->titleView());
    ASSERT_EQ(api.calls.size(), before + 1);
    EXPECT_EQ(api.calls.back().api, "zop.c.getExpresses");
    EXPECT_EQ(api.calls.back().body["limit"], 100);
    // The title is blocked while the list is loading, so a second tap cannot send another request.
    // Both outcomes of the request have to unblock it again.
    EXPECT_FALSE(screen->titleView().isUserInteractionEnabled());

    // A failed list leaves the title usable and opens nothing.
    api.fail(api.calls.size() - 1);
    stage.settle();
    EXPECT_TRUE(screen->titleView().isUserInteractionEnabled());
    EXPECT_EQ(screen->locationView(), nullptr);

    host::TestDriver::tap(screen->titleView());
    // 甲 is at B0001, the current point, so no point row is put in front and two addresses stay two
    // rows.
    api.succeed(api.calls.size() - 1,
                Json::array({{{"id", 1}, {"name", "甲"}, {"express", "翠苑一区 1 幢"}, {"poi", "B0001"}},
                             {{"id", 2}, {"name", "乙"}, {"express", "文三路 2 号"}, {"poi", "P2"}}}));
    host::TestDriver::advance(0.3);
    ASSERT_NE(screen->locationView(), nullptr);
    EXPECT_EQ(screen->locationView()->superview(), screen->view().get());
    EXPECT_EQ(screen->locationView()->expressArray().size(), 2u);
    EXPECT_TRUE(screen->titleView().isUserInteractionEnabled());

    // A second tap closes it.
    host::TestDriver::tap(screen->titleView());
    host::TestDriver::advance(0.3);
    // After the slide the screen also lets go of the drop-down, so a null pointer here means
    // closed.
    EXPECT_EQ(screen->locationView(), nullptr);
    // The settings are shared, so a user left behind would make later tests run signed in.
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
}

}  // namespace

namespace {

// A shell whose tab bar shows the home tab.
class TabShell : public residentstate::NetworkShell {
  public:
    // Hands out the one controller created with the shell, so repeated calls see the same tab bar.
    std::shared_ptr<ui::TabBarController> tabBarController() const override { return tabs; }
    std::shared_ptr<ui::TabBarController> tabs = std::make_shared<ui::TabBarController>();
};

TEST_F(ZOPHomeViewControllerTest, DeliveredOrderBarLeadsToTheOrderOrTheList) {
    TabShell tabShell;
    // tabShell is a local object, so the delegate is pointed back at the fixture's shell before
    // this test returns.
    ZOPAppShell::setDelegate(&tabShell);
    show();
    answer(page({}));
    // The notice is acted on only while the home is in front, so the home is made the sole
    // controller of the stack.
    stage.navigation().setViewControllers({screen}, false);  // the home at the root of its tab
    stage.settle();
    auto& center = core::NotificationCenter::defaultCenter();
    struct Case {
        Json ids;
        const char* opens;  // the stand-in's class name, or none
    };
    // One id leads straight to that order and several lead to the list. With none the bar stays
    // and the tap opens nothing.
    const Case cases[] = {{Json::array({7}), "ZOPOrderViewController"},
                          {Json::array({7, 8, 9}), "ZOPOrdersViewController"},
                          {Json::array(), nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.dump());
        // The previous case left an order screen on top. A notice posted then would be dropped, so
        // the home is brought to the front first.
        stage.navigation().popToRootViewController(false);
        stage.settle();
        // The first notice always carries two ids, so orders() matching the size of the second
        // list shows that ids are replaced and not added up.
        center.post(ZOPHomeViewController::kPopUndeliveredOrderNotify, {{"ids", Json::array({1, 2})}});
        center.post(ZOPHomeViewController::kPopUndeliveredOrderNotify, {{"ids", c.ids}});
        // A second notice leaves one bar with the new ids.
        EXPECT_EQ(host::TestDriver::findAll<ZOPHomeCommitSendView>(*screen->view()).size(), 1u);
        ASSERT_NE(screen->commitSendView(), nullptr);
        EXPECT_EQ(screen->orders().size(), c.ids.size());
        EXPECT_TRUE(host::TestDriver::tap(screen->commitSendView()->checkButton()));
        stage.settle();
        if (c.opens == nullptr) {
            // The bar closes only when a tap leads somewhere, so here it is still shown and the
            // home is still on top.
            EXPECT_NE(screen->commitSendView(), nullptr);
            EXPECT_EQ(stage.top(), screen.get());
        } else {
            EXPECT_EQ(screen->commitSendView(), nullptr);
            EXPECT_NE(stage.top(), screen.get());
            auto* opened = dynamic_cast<ZOPStandInViewController*>(stage.top());
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->className(), c.opens);
            if (c.ids.size() == 1) EXPECT_EQ(opened->properties()["orderId"], 7);
        }
    }
    // Not in front: dropped. Sign-out closes a shown bar.
    screen->pressCommitSendCloseBtn();
    // A plain controller covers the home, and the notice posted next must neither show a bar now
    // nor leave one for later.
    stage.push(std::make_shared<ui::ViewController>());
    center.post(ZOPHomeViewController::kPopUndeliveredOrderNotify, {{"ids", Json::array({5})}});
    EXPECT_EQ(screen->commitSendView(), nullptr);
    stage.navigation().popToRootViewController(false);
    stage.settle();
    center.post(ZOPHomeViewController::kPopUndeliveredOrderNotify, {{"ids", Json::array({5})}});
    ASSERT_NE(screen->commitSendView(), nullptr);
    // Signing out clears the stored ids along with the bar, so one account's orders do not remain
    // for the next.
    screen->loginOutState();
    EXPECT_EQ(screen->commitSendView(), nullptr);
    EXPECT_TRUE(screen->orders().empty());
    ZOPAppShell::setDelegate(&shell);
}

// The delivered-order banner is a notice that a screen reader says as it appears; the keyboard reads its
// sentence, then 查看订单 and the cross, clear of any bar.
TEST_F(ZOPHomeViewControllerTest, DeliveredOrderBarIsSaidAndReadByKeys) {
    // The bar needs a shell with a tab bar, as in the test above.
    TabShell tabShell;
    ZOPAppShell::setDelegate(&tabShell);
    show();
    answer(page({}));
    stage.navigation().setViewControllers({screen}, false);
    stage.settle();
    core::NotificationCenter::defaultCenter().post(ZOPHomeViewController::kPopUndeliveredOrderNotify,
                                                   {{"ids", Json::array({7})}});
    stage.settle();
    ASSERT_NE(screen->commitSendView(), nullptr);
    ZOPHomeCommitSendView& bar = *screen->commitSendView();
    EXPECT_EQ(host::ViewRoles::kind(bar), host::AccessKind::Hud);
    EXPECT_EQ(host::ViewRoles::name(bar), ZOPHomeCommitSendView::kText);
    // The three parts have different types, so each is cast to the common view type to share one
    // loop. A null covering view means that nothing lies over the part.
    for (ui::View* part :
         {static_cast<ui::View*>(&bar.textLabel()), static_cast<ui::View*>(&bar.checkButton()),
          static_cast<ui::View*>(&bar.closeButton())}) {
        EXPECT_EQ(host::ViewGeometry::coveringView(*part), nullptr) << host::ViewRoles::name(*part);
    }
    const std::string read = qvtest::readByKeys(stage.window());
    // Joins the three names in reading order, one to a line. The search below looks for this run
    // anywhere in the output, so other controls may be read before or after it, but not in
    // between.
    const std::string said = std::string(ZOPHomeCommitSendView::kText) + "\n" +
                             ZOPHomeCommitSendView::kCheckTitle + "\n" + texts::close + "\n";
    EXPECT_NE(read.find(said), std::string::npos) << read;
    ZOPAppShell::setDelegate(&shell);
}

TEST_F(ZOPHomeViewControllerTest, DeliveredOrderBarTextIsSmallerOnNarrowPhones) {
    for (const double width : {320.0, 375.0}) {
        // The size is set before the bar is built, since the bar is given no frame and takes its
        // measures from the screen.
        ui::Screen::setSizeForTesting(ui::Size(width, 667));
        ZOPHomeCommitSendView bar([] {}, [] {});
        // 320 itself counts as narrow and gets 12 points, while 375 gets 14. The button starts 118
        // points from the right edge, at 202 and 257.
        EXPECT_DOUBLE_EQ(bar.textLabel().font().pointSize(), width > 320 ? 14 : 12);
        EXPECT_DOUBLE_EQ(bar.checkButton().frame().minX(), width - 118);
    }
    // Removes the override, which would otherwise apply to later tests in the process.
    ui::Screen::setSizeForTesting(std::nullopt);
}

}  // namespace

namespace {

TEST(Shots, HomeDeliveredOrderBar) {
    for (const double width : {320.0, 375.0}) {
        ui::Screen::setSizeForTesting(ui::Size(width, 667));
        // Hosts the bar in a bare view of 80 points, so the picture shows the bar alone, without a
        // home screen. Within this loop the local name hides the page() helper.
        auto page = std::make_shared<ui::View>(ui::Rect(0, 0, width, 80));
        page->setBackgroundColor(ui::Color::white());
        page->addSubview(std::make_shared<ZOPHomeCommitSendView>([] {}, [] {}));
        page->layoutIfNeeded();
        EXPECT_TRUE(
            host::Screenshot::writeShot(*page, width < 375 ? "home_order_bar_320" : "home_order_bar"));
    }
    ui::Screen::setSizeForTesting(std::nullopt);
}

}  // namespace

namespace {

// Searches the whole window, so a pop-up counts wherever it is attached, and stops counting once
// it is removed.
std::size_t popUpsShown(ui::Window& window) {
    return host::TestDriver::findAll<ZOPPopWindowsView>(window).size();
}

TEST_F(ZOPHomeViewControllerTest, AdvertisementWaitsForSignInOnOneChainAndShowsEachVersionOnce) {
    TabShell tabShell;
    ZOPAppShell::setDelegate(&tabShell);
    auto& settings = ZOPSettings::sharedInstance();
    settings.setCurrentUser(std::nullopt);
    // Version 0 counts as nothing shown yet for city 1, so the advertisement's version 3 is due.
    // The city id here, in the advertisement and in the notice has to agree.
    core::UserDefaults::standard().set(ZOPSettings::lastAdVersionKey(1), 0);
    auto record = std::make_shared<ZOPAdModel>();
    record->ad = std::make_shared<ZOPBanner>();
    record->ad->version = 3;
    record->ad->city_id = 1;
    settings.setAd(record);
    show();
    answer(page({}));  // the page's city (id 1) becomes current
    // The home must be in front for the advertisement to appear, which isInFront() confirms
    // further down.
    stage.navigation().setViewControllers({screen}, false);
    stage.settle();
    auto& center = core::NotificationCenter::defaultCenter();
    auto& window = stage.window();

    // Signed out: retried every 30 seconds; a second notice replaces the first one's chain.
    center.post(ZOPSettings::kAdvertisementNotify, {{"cityId", 1}});
    host::TestDriver::advance(10);
    center.post(ZOPSettings::kAdvertisementNotify, {{"cityId", 1}});
    // Brings the time to 75 seconds. The second chain has tried at 40 and 70 seconds, both times
    // signed out, so nothing has appeared.
    host::TestDriver::advance(65);
    EXPECT_EQ(popUpsShown(window), 0u);
    settings.setCurrentUser(ZOPUser::fromJSON({{"id", 1}, {"mobile", "13800000001"}}));
    // The waiting retry is the second notice's (due at 100 s), not the first one's (due at 90 s).
    host::TestDriver::advance(20);
    EXPECT_EQ(popUpsShown(window), 0u);
    // Reaches 101 seconds, just past the second chain's slot at 100. This is its first try since
    // the sign-in, so the pop-up appears now.
    host::TestDriver::advance(6);
    EXPECT_TRUE(screen->isInFront());
    ASSERT_TRUE(settings.city());
    EXPECT_EQ(settings.city()->id, 1);
    EXPECT_EQ(popUpsShown(window), 1u);
    // Showing the advertisement records its version, which is what keeps it from appearing again.
    EXPECT_EQ(core::UserDefaults::standard().integer(ZOPSettings::lastAdVersionKey(1)), 3);
    // No second chain is still waiting: even with the version forgotten nothing more shows.
    core::UserDefaults::standard().set(ZOPSettings::lastAdVersionKey(1), 0);
    // Covers four more retry periods. With the version set back to 0, a chain still running would
    // find the advertisement due and add a second pop-up.
    host::TestDriver::advance(120);
    EXPECT_EQ(popUpsShown(window), 1u);
    // Restores the recorded version so that the next part tests the version check.
    core::UserDefaults::standard().set(ZOPSettings::lastAdVersionKey(1), 3);
    // Takes the shown pop-up away, so the next count starts from zero.
    for (auto* pop : host::TestDriver::findAll<ZOPPopWindowsView>(window)) pop->removeFromSuperview();
    stage.settle();

    // The same version again (as after a restart) and a notice for another city show nothing.
    center.post(ZOPSettings::kAdvertisementNotify, {{"cityId", 1}});
    center.post(ZOPSettings::kAdvertisementNotify, {{"cityId", 2}});
    // Long enough for two retries of 30 seconds. The user is signed in, so the silence comes from
    // the version and the city, not from waiting.
    host::TestDriver::advance(61);
    EXPECT_EQ(popUpsShown(window), 0u);
    // The user and the advertisement live in the shared settings and would reach later tests. The
    // delegate goes back to the fixture's shell because tabShell ends with this function.
    settings.setCurrentUser(std::nullopt);
    settings.setAd(nullptr);
    ZOPAppShell::setDelegate(&shell);
}

}  // namespace
