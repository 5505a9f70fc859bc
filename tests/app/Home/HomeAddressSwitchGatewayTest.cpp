/*
 * Runs the home page against a live gateway to check an address switch to another community, the
 * offer after a location fix in another city, and the bar of delivered orders. The fixture
 * installs the shell, starts the gateway and caches the current point before a page exists; each
 * test then signs in, calls showHome and works on the one page on the stage. Answers come in real
 * time, so tests poll with Resident::waitFor and settle the stage afterwards. Alerts, location,
 * chosen address and shell delegate outlive a test, which is why TearDown clears them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Home/ZOPHomeExpressCell.h"
#include "app/Home/ZOPHomeLocationView.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/feedback/AlertView.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// A shell whose tab bar holds the home tab.
class TabShell : public residentstate::NetworkShell {
  public:
    std::shared_ptr<ui::TabBarController> tabBarController() const override { return tabs; }
    // Starts with no view controllers in it; the tests here only need the shell to have a tab bar
    // controller to give.
    std::shared_ptr<ui::TabBarController> tabs = std::make_shared<ui::TabBarController>();
};

// Lets the network answer and the pictures arrive (they come in real time).
void letItArrive(qvtest::ScreenStage& stage) {
    // No condition is polled here: twenty sleeps of 30 ms give the loads at least 600 ms, and the
    // run loop turns after each sleep so that finished ones are delivered on the main thread.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        core::RunLoop::main().runUntilIdle(1);
    }
    stage.settle(1);
}

class HomeAddressSwitchGatewayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPAppShell::setDelegate(&shell);
        // The launch sign-in state belongs to the class and not to a page, so without the reset an
        // earlier test would decide what this one sees.
        ZOPHomeViewController::resetLaunchLoginForTesting();
        resident.startGateway();
        ZOPPoi point;
        point.poi = "B0FFDEMO1";
        point.name = "翠苑一区";
        point.community_id = 1;
        point.city_code = "0571";
        point.is_express = 1;
        // Stored in archived form under the settings' own key, so the page made later takes it as
        // the current point. The first test relies on its values: the marked address must have
        // this poi, and the community must change from 1 to 2.
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
    }
    void TearDown() override {
        // The city test ends with its offer still open; closing it without animation keeps it out
        // of the next test's visibleAlerts.
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        DCLocationManager::sharedLocationManager().resetForTesting();
        ZOPSettings::sharedInstance().setExpress(std::nullopt);
        ZOPAppShell::setDelegate(nullptr);
    }
    // The home alone on its stack with its page from the gateway.
    void showHome() {
        screen = std::make_shared<ZOPHomeViewController>();
        stage.navigation().setViewControllers({screen}, false);
        stage.settle();
        // An empty datasource means that no page has been shown yet. The settle after the wait
        // lets the rows of the new page be laid out before a test taps or shoots them.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !screen->datasource().empty(); }));
        stage.settle();
    }
    void openDropDown() {
        ASSERT_TRUE(host::TestDriver::tap(screen->titleView()));
        // locationView is null whenever the drop-down is closed, so a non-null pointer is the sign
        // that it has opened.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return screen->locationView() != nullptr; }));
        stage.settle(1);
    }

    // Members are destroyed from the last to the first: the page goes before its stage, and the
    // shell goes last.
    TabShell shell;
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    std::shared_ptr<ZOPHomeViewController> screen;
};

TEST_F(HomeAddressSwitchGatewayTest, AnAddressOfAnotherCommunityReloadsThePageForIt) {
    ASSERT_TRUE(resident.signIn());
    showHome();
    // Kept to recognise the reload: once home() differs from this value, a new answer has replaced
    // the page.
    const auto before = screen->home();
    openDropDown();
    auto& dropDown = *screen->locationView();
    // The address at the current point comes first and marked; the others keep the list's order.
    ASSERT_GE(dropDown.expressArray().size(), 4u);
    ASSERT_TRUE(dropDown.currentExpress());
    EXPECT_EQ(dropDown.currentExpress()->poi, "B0FFDEMO1");
    std::set<std::int64_t> types;
    for (const auto& row : dropDown.expressArray()) {
        // Rows are std::any values. The pointer form of any_cast gives null for a row of another
        // type instead of throwing, so such rows are passed over. The set drops repeats: each type
        // from 0 to 3 must occur at least once, and no other.
        if (const auto* address = std::any_cast<ZOPExpress>(&row)) types.insert(address->express_type);
    }
    EXPECT_EQ(types, (std::set<std::int64_t>{0, 1, 2, 3}));
    letItArrive(stage);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_dropdown_addresses"));

    // The home address at 嘉绿苑, another community: the page is asked again for it.
    const std::string chosen = "嘉绿苑服务点西苑5栋2单元402室";
    // The row is looked up by the text it displays, not by its position, so the order of the
    // gateway's list does not matter.
    ZOPHomeExpressCell* row = nullptr;
    for (auto* cell : host::TestDriver::findAll<ZOPHomeExpressCell>(dropDown.tableView())) {
        const auto& text = cell->adressL().attributedText();
        if (text && text->string() == chosen) row = cell;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*row));
    stage.settle(1);
    EXPECT_EQ(screen->locationView(), nullptr);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return screen->home() != before; }));
    EXPECT_EQ(ZOPSettings::sharedInstance().poi()->community_id, 2);
    EXPECT_EQ(screen->titleView().titleLabel().text(), "嘉绿苑服务点");
    ASSERT_TRUE(ZOPSettings::sharedInstance().express());
    EXPECT_EQ(ZOPSettings::sharedInstance().express()->express, chosen);
}

TEST_F(HomeAddressSwitchGatewayTest, AFixInAnotherOpenCityOffersToSwitch) {
    ASSERT_TRUE(resident.signIn());
    showHome();
    services::ReGeocode shanghai;
    shanghai.citycode = "021";
    shanghai.city = "上海市";
    auto& location = DCLocationManager::sharedLocationManager();
    // The place goes in before the coordinate, so whatever reacts to the new location already
    // finds its city code.
    location.setRegeocode(shanghai);
    location.setLocation(services::Coordinate{31.221993, 121.478372});
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !ui::AlertView::visibleAlerts().empty(); }));
    stage.settle(1);
    EXPECT_TRUE(stage.shows("系统定位到您在上海，需要切换至上海吗?"));
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_city_switch"));
}

TEST_F(HomeAddressSwitchGatewayTest, TheNeighboursDeliveredOrdersShowInTheBar) {
    ASSERT_TRUE(resident.signIn("13800000003"));
    showHome();
    // A default Json is null, which marks "not answered yet" for the wait below. The callback
    // writes through a reference, so the variable has to outlive the request.
    nlohmann::json ids;
    ZOPNetAPIManager::sharedManager().popUpNeedSignOrdeBlock(
        [&](const nlohmann::json& answer, const ZOPNetAPIManager::Error&) { ids = answer; });
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !ids.is_null(); }));
    ASSERT_EQ(ids.size(), 2u);
    core::NotificationCenter::defaultCenter().post(ZOPHomeViewController::kPopUndeliveredOrderNotify,
                                                   {{"ids", ids}});
    // The run loop does not turn between the post and this check, so the bar must exist as soon as
    // post returns.
    ASSERT_NE(screen->commitSendView(), nullptr);
    letItArrive(stage);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_order_bar_gateway"));
}

}  // namespace
