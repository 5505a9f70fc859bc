/*
 * Drives the to-home column page from end to end against a running gateway, reaching it by a tap
 * on a nearby tile or by a link given to the router. The fixture starts the gateway, stores a
 * chosen place, registers the screens and makes the stage's navigation controller the one the app
 * shell reports, all before a page opens. Answers arrive in real time, so tests wait for a page's
 * loading state before they look at it. One test also follows a calendar reminder from the button
 * to the event and back through the link in its notes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Home/Public/ZOPHomeScreens.h"
#include "app/Home/ZOPHomeOperateView.h"
#include "app/Home/ZOPHomeToHomeSectionView.h"
#include "app/Home/ZOPNearViewController.h"
#include "app/Home/ZOPToHomeViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;

// Reports the stage's navigation controller as the selected one, so pages opened by the router
// land on the stack that the tests inspect.
class StageShell : public residentstate::NetworkShell {
  public:
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override {
        return navigation;
    }
    std::shared_ptr<ui::NavigationController> navigation;
};

// Lets the pictures arrive (they come over the network, in real time).
void letPicturesArrive(qvtest::ScreenStage& stage) {
    // Twenty rounds of 30 ms give at least 600 ms. Sleeping leaves time for the network, and
    // running the loop after each pause delivers what has arrived.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        core::RunLoop::main().runUntilIdle(1);
    }
    stage.settle(1);
    stage.clearHud();
}

class ToHomeGatewayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resident.startGateway();
        ZOPPoi point;
        point.poi = "B0FFDEMO1";
        point.name = "翠苑一区";
        point.community_id = 1;
        point.city_code = "0571";
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
        registerHomeScreens();
        ZOPHomeOperateView::receiveMemoryWarning();
        shell.navigation = stage.sharedNavigation();
        // The shell is a member of the fixture and is passed by address, so TearDown withdraws it
        // before the members are destroyed.
        ZOPAppShell::setDelegate(&shell);
        services::Permissions::shared().resetForTesting();
        // Access is granted beforehand, so a tap on the reminder can write its event without
        // asking the user.
        services::Permissions::shared().setStatusForTesting(PermissionKind::Calendar,
                                                            AuthorizationStatus::Authorized);
    }
    void TearDown() override {
        services::Permissions::shared().resetForTesting();
        ZOPHomeOperateView::receiveMemoryWarning();
        ZOPAppShell::setDelegate(nullptr);
    }
    // The column page on top, loaded.
    ZOPToHomeViewController* loadedColumn() {
        auto* page = dynamic_cast<ZOPToHomeViewController*>(stage.top());
        if (page == nullptr) return nullptr;
        // Not loading is not enough by itself, since that can also hold before a first answer;
        // page 1 shows that the first list has landed. Returns null on a timeout or when another
        // kind of page is on top, so callers check the result first.
        if (!qvtest::Resident::waitFor([&] { return !page->isLoading() && page->page() == 1; }))
            return nullptr;
        stage.settle(1);
        return page;
    }

    // Members are destroyed in reverse order, so the stage goes before the resident whose gateway
    // its pages talk to.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    StageShell shell;
    std::shared_ptr<services::EventStore> store =
        std::make_shared<services::EventStore>(core::DataFolder::file("tohome-road.json"));
};

TEST_F(ToHomeGatewayTest, FromTheNearbyEntryToAReminderAndBackThroughItsLink) {
    auto nearby = stage.push(std::make_shared<ZOPNearViewController>());
    // Waits for the home data as well as the first page of the list, because the entry tapped
    // below comes from the home data.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return nearby->home() && nearby->page() == 1; }));
    stage.settle(1);
    // The section is found by its class name, so its position among the others does not matter.
    // Scrolling brings the tile into the window, where a tap can hit it.
    for (std::size_t s = 0; s < nearby->datasource().size(); ++s) {
        if (nearby->datasource()[s]->className() == ZOPHomeToHomeSectionView::kClassName) {
            nearby->tableView().scrollToRow(ui::IndexPath(static_cast<std::int64_t>(s), 0),
                                            ui::TableView::ScrollPosition::Middle, false);
        }
    }
    stage.settle(1);
    // The entry's tile takes the tap over its title.
    ui::View* entry = host::TestDriver::findText(stage.window(), "家政保洁");
    ASSERT_NE(entry, nullptr);
    // The centre is in the label's own coordinates and has to be converted to the window's before
    // the tap.
    const ui::Point centre(entry->bounds().midX(), entry->bounds().midY());
    ASSERT_TRUE(host::TestDriver::tapAt(stage.window(), entry->convertPointTo(centre, &stage.window())));
    stage.settle();
    auto* page = loadedColumn();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "家政保洁");
    EXPECT_EQ(page->column_id(), 2);
    // The cleaning column's sale begins tomorrow: the bar offers the reminder.
    ASSERT_NE(page->tipButton(), nullptr);
    EXPECT_EQ(page->tipButton()->currentTitle(), "提醒我");
    EXPECT_FALSE(page->datasource().empty());
    letPicturesArrive(stage);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "tohome_not_begun"));

    // Must be set before the tap, so that the reminder is written to the test's store, where it
    // can be read back.
    page->setCalendarFactory([this] { return std::make_shared<RQActionOnCalendar>(store); });
    ASSERT_TRUE(stage.tap("提醒我"));
    core::RunLoop::main().runPending();
    EXPECT_EQ(page->tipButton()->currentTitle(), "取消提醒");
    ASSERT_EQ(store->events().size(), 1u);
    stage.clearHud();
    hudCleanUp(stage.window(), false);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "tohome_reminder_set"));

    // The note's link opens the same column again through the router.
    const std::string notes = store->events()[0].notes;
    // The notes hold text before the link, and the cut keeps everything from the scheme on.
    // Without a link, find gives npos and substr throws, which fails the test.
    const std::string link = notes.substr(notes.find("quilvane://"));
    ZOPUrlHandle::sharedInstance().handelUrlAnimated(link, false);
    stage.settle();
    auto* again = loadedColumn();
    ASSERT_NE(again, nullptr);
    // The router pushes a new page instead of returning to the old one, which stays on the stack
    // below and can still be used for the key.
    EXPECT_NE(again, page);
    EXPECT_EQ(again->title(), "家政保洁");
    EXPECT_EQ(again->column_id(), 2);
    std::make_shared<RQActionOnCalendar>(store)->removeEventWithKey(
        ZOPToHomeViewController::reminderKey(*page->miaoshaTeam()));
}

TEST_F(ToHomeGatewayTest, TheBreakfastColumnHasBegunAndListsItsShopsWithAllTheirItems) {
    ZOPUrlHandle::sharedInstance().handelUrlAnimated(
        "quilvane://tohome?column_id=1&title=%E6%97%A9%E9%A4%90%E5%88%B0%E5%AE%B6", false);
    stage.settle();
    auto* page = loadedColumn();
    ASSERT_NE(page, nullptr);
    // Once the sale has begun there is no reminder bar.
    EXPECT_EQ(page->footView(), nullptr);
    ASSERT_EQ(page->datasource().size(), 5u);
    std::vector<std::size_t> items;
    for (const auto& shop : page->datasource()) items.push_back(shop->teams.size());
    // The order of the shops counts as well as the number of items in each one.
    EXPECT_EQ(items, (std::vector<std::size_t>{2, 1, 3, 4, 1}));
    EXPECT_EQ(page->refreshFooter().state(), ui::RefreshState::Idle);
    letPicturesArrive(stage);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "tohome_begun"));
    // Scrolling brings further shops into view, so their pictures need another wait before the
    // capture.
    page->tableView().setContentOffset(ui::Point(0, 700));
    letPicturesArrive(stage);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "tohome_begun_shops"));
    // The next page is empty and ends paging.
    page->loadData(page->page());
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->datasource().size(), 5u);
    EXPECT_EQ(page->refreshFooter().state(), ui::RefreshState::NoMoreData);
}

TEST_F(ToHomeGatewayTest, AColumnWithoutGoodsSaysSo) {
    ZOPUrlHandle::sharedInstance().handelUrlAnimated("quilvane://tohome?column_id=9&title=%E5%BC%80%E9%94%81",
                                                     false);
    stage.settle();
    // An empty first list still counts as loaded, so this returns the page and not null.
    auto* page = loadedColumn();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(stage.shows("没有商家啊"));
    EXPECT_EQ(page->tableView().tableHeaderView(), nullptr);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "tohome_empty"));
}

}  // namespace
