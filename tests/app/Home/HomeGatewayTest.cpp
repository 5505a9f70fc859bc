/*
 * Checks the home page with answers from a live gateway: filling and reusing the cached page,
 * names for a screen reader, adding an item to the cart, and screenshots of the empty, loaded and
 * cached states. A test puts a page on a ScreenStage and waits until its datasource is no longer
 * empty before it reads rows. The object cache links one start to the next, because the first
 * answer is stored under homeDataKey and a later page shows it at once. The point must be cached
 * before a page is made, and the shell delegate is taken back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Home/ZOPHomeNavigationCell.h"
#include "app/Home/ZOPHomeNineNineSectionView.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPPoi.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenReading.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The demo resident's community, 翠苑一区 (inside the courier cover).
void liveAtTheDemoCommunity() {
    // The point goes straight into the settings' cache in archived form, so no picker or address
    // has to be played through. Call it before making a home page.
    ZOPPoi point;
    point.poi = "B0001";
    point.name = "翠苑一区";
    point.community_id = 1;
    point.city_code = "0571";
    point.is_express = 1;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
}

// Lets the pictures of the page arrive (they come over the network, in real time).
void letPicturesArrive(qvtest::ScreenStage& stage) {
    // Thirty sleeps of 30 ms give the pictures at least 900 ms; the loop turns after each so that
    // arrived ones are put in place before the final settle.
    for (int i = 0; i < 30; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        core::RunLoop::main().runUntilIdle(1);
    }
    stage.settle(1);
}

class HomeGatewayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPAppShell::setDelegate(&shell);
        resident.startGateway();
        liveAtTheDemoCommunity();
    }
    // The delegate points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { ZOPAppShell::setDelegate(nullptr); }

    qvtest::Resident resident;
    residentstate::NetworkShell shell;
};

TEST_F(HomeGatewayTest, AnEmptyCacheFillsFromTheAnswerAndTheNextStartShowsItFirst) {
    // Read once the point is cached, and used again below to see that the answer was stored under
    // the same key. The assertion guards the premise: a page left in the cache would fill the
    // datasource too early.
    const std::string key = ZOPSettings::sharedInstance().homeDataKey();
    ASSERT_FALSE(ZOPSettings::objectCache().object(key));
    {
        // The inner block ends the first start: its stage and page are gone before the second
        // stage is made, so only the stored state carries over.
        qvtest::ScreenStage stage;
        // pushBeforeAnswers leaves the page as it is before the server has spoken, which makes the
        // check for an empty datasource possible.
        auto screen = stage.pushBeforeAnswers(std::make_shared<ZOPHomeViewController>());
        EXPECT_TRUE(screen->datasource().empty());
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !screen->datasource().empty(); }));
        // Grid (nine entries, one still to come), categories, then the picture-titled block first.
        const auto& home = *screen->home();
        EXPECT_GE(home.homenavs.size(), 9u);
        // Section 0 is the grid and section 1 the categories, so the blocks begin at section 2.
        // With three blocks the page has five sections.
        EXPECT_EQ(screen->datasource().size(), 2 + home.prefectrues.size());
        // More than eight entries need a second page of the grid, and the dots below it make the
        // row 190 high instead of 180.
        EXPECT_DOUBLE_EQ(*screen->heightForRow(screen->tableView(), ui::IndexPath(0, 0)), 190);
        auto header = std::dynamic_pointer_cast<ZOPHomeNineNineSectionView>(
            screen->viewForHeader(screen->tableView(), 2));
        ASSERT_TRUE(header);
        EXPECT_FALSE(header->imageView().isHidden());
        EXPECT_DOUBLE_EQ(header->imageView().frame().width(), 100);
        EXPECT_EQ(ZOPSettings::sharedInstance().city()->name, "杭州");
        ASSERT_TRUE(ZOPSettings::objectCache().object(key));
    }
    // The next start: the cached page is there before the server answers.
    qvtest::ScreenStage stage;
    // There is no wait for the gateway here, so the sections have to come from the cache.
    auto again = stage.push(std::make_shared<ZOPHomeViewController>());
    EXPECT_EQ(again->datasource().size(), 2 + again->home()->prefectrues.size());
}

TEST_F(HomeGatewayTest, AScreenReaderReadsEveryControlByWhatItSaysOrDoes) {
    qvtest::ScreenStage stage;
    auto screen = stage.push(std::make_shared<ZOPHomeViewController>());
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !screen->datasource().empty(); }));
    stage.settle(1);
    // Comparing with an empty list, instead of asking for emptiness, makes a failure print the
    // controls that have no name.
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{}) << "at the top";
    ui::TableView& table = screen->tableView();
    // The last offset is the content height less the visible height: 2000 in a table of 600 gives
    // 1400. Content shorter than the table would give a negative offset, which max turns into 0.
    table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.bounds().height())});
    stage.settle(1);
    EXPECT_EQ(qvtest::unnamedControls(stage.window()), std::vector<std::string>{}) << "at the bottom";
}

TEST_F(HomeGatewayTest, ATileAddsToTheCartAndTheCartButtonCounts) {
    qvtest::ScreenStage stage;
    auto screen = stage.push(std::make_shared<ZOPHomeViewController>());
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !screen->datasource().empty(); }));
    // The first row of the first block: a normal item.
    const auto row = screen->datasource()[2]->cellModels().front();
    // Section 2, row 0 is the row whose model was just read, so the cell and the item handed to
    // nineViewAddTeam belong together.
    auto cell = std::dynamic_pointer_cast<ZOPHomeBaseCell>(screen->cellForRow(screen->tableView(), {2, 0}));
    ASSERT_TRUE(cell);
    const auto team = std::any_cast<std::shared_ptr<ZOPTeam>>(row->data());
    // The page's handler is called directly, without a tap. It returns an optional, and both an
    // empty one and false fail here.
    EXPECT_EQ(screen->nineViewAddTeam(team, {0, 0}, *cell), std::optional<bool>(true));
    stage.settle();
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->teamQuantityWithTeam(*team), 1);
    // The cart belongs to the shared settings and would keep the item for later tests.
    ZOPSettings::sharedInstance().shopCar()->dropShopCar();
    stage.settle();
}

// Does without the fixture because the gateway may only start after the first shot, which needs a
// page with neither cache nor answer. The order of the three blocks matters: the second fills the
// cache that the third one shows.
TEST(Shots, HomeTab) {
    qvtest::Resident resident;
    residentstate::NetworkShell shell;
    ZOPAppShell::setDelegate(&shell);
    liveAtTheDemoCommunity();
    {
        // Nothing cached and no answer yet.
        apptest::ScriptedAPIManager api;
        // Declared after the scripted manager and so destroyed before it: the page never outlives
        // the manager it sent its calls to.
        qvtest::ScreenStage stage;
        stage.push(std::make_shared<ZOPHomeViewController>());
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_tab_empty"));
    }
    resident.startGateway();
    {
        qvtest::ScreenStage stage;
        auto screen = stage.push(std::make_shared<ZOPHomeViewController>());
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !screen->datasource().empty(); }));
        letPicturesArrive(stage);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_tab_loaded"));
        screen->tableView().setContentOffset(ui::Point(0, 420));
        letPicturesArrive(stage);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_tab_loaded_blocks"));
    }
    {
        // The next start, before the answer.
        apptest::ScriptedAPIManager api;
        // The scripted manager above is given no answer, so the shot can only show what the loaded
        // page left in the cache.
        qvtest::ScreenStage stage;
        stage.push(std::make_shared<ZOPHomeViewController>());
        stage.settle(1);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_tab_cached"));
    }
    ZOPAppShell::setDelegate(nullptr);
}

}  // namespace
