/*
 * Drives the start-location screen through its states: 0 while locating, 1 once a position is
 * found, 2 when locating fails and 3 when the place is not served. A fix comes from the shared
 * DCLocationManager, its place goes out as a zop.c.getCommunityByPoi request, and the test answers
 * that request by hand. A served answer reaches the result block, while a refusal or a failed
 * check leaves it uncalled. The managers are process-wide, so the fixture resets them between
 * tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Location/ZOPMapSearchManager.h"
#include "app/Location/ZOPStartLocationViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/services/LocationService.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Two answers to the place check for the same name. They differ in support_delivery and in
// community_id, which the unserved place lacks.
const nlohmann::json kServed = {{"name", "芳草小区"}, {"community_id", 7}, {"support_delivery", 1}};
const nlohmann::json kNotServed = {{"name", "芳草小区"}, {"support_delivery", 0}};

class ZOPStartLocationViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPMapSearchManager::sharedManager().resetForTesting();
        services::LocationService::shared().resetForTesting();
    }
    // Runs while the screen still exists. Within the fixture DCLocationManager is reset only here,
    // so that a fix found by one test does not make the next screen start as already located.
    void TearDown() override {
        services::LocationService::shared().resetForTesting();
        DCLocationManager::sharedLocationManager().resetForTesting();
        ZOPMapSearchManager::sharedManager().resetForTesting();
    }
    // Shows the screen; its result block records each point it hands over.
    void show() {
        // The block is set before the push, so it is in place by the time a check can be answered.
        screen = std::make_shared<ZOPStartLocationViewController>();
        screen->setResult([this](const ZOPPoi& poi) { results.push_back(poi); });
        stage.push(screen);
    }
    std::size_t checks() const {
        std::size_t count = 0;
        // The comparison adds 1 or 0. Answered checks still count, so this is a total and not the
        // number outstanding.
        for (const auto& call : api.calls) count += call.api == "zop.c.getCommunityByPoi";
        return count;
    }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPStartLocationViewController> screen;
    std::vector<ZOPPoi> results;
};

TEST_F(ZOPStartLocationViewControllerTest, LocatingThenServedHandsThePointOver) {
    show();  // the manager is locating: no second fix, the locating look
    EXPECT_EQ(screen->state(), 0);
    EXPECT_TRUE(stage.shows("定位中"));
    EXPECT_TRUE(stage.shows("正在定位"));
    EXPECT_EQ(checks(), 0u);

    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    // Stops the test if no check went out, since api.calls.size() - 1 would wrap around on an
    // empty list.
    ASSERT_EQ(checks(), 1u);
    EXPECT_EQ(api.calls.back().body["partnerId"], 0);
    EXPECT_EQ(screen->state(), 1);  // located, but still showing "locating" while the check runs
    EXPECT_TRUE(stage.shows("定位中"));

    // The state is 1 already; it is the answer that changes the shown text to success and hands
    // the point over.
    api.succeed(api.calls.size() - 1, kServed);
    stage.settle();
    EXPECT_EQ(screen->state(), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].community_id, 7);
    EXPECT_EQ(screen->title(), "芳草小区");
    EXPECT_TRUE(stage.shows("定位成功"));
}

TEST_F(ZOPStartLocationViewControllerTest, NearestPlaceNotServedShowsTheTip) {
    show();
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    ASSERT_EQ(checks(), 1u);
    api.succeed(api.calls.size() - 1, kNotServed);
    // Time moves only 0.1 s, so that the tip is read while it is still up.
    stage.advance(0.1);
    EXPECT_EQ(screen->state(), 3);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "尚未开通Quilvane服务");
    EXPECT_TRUE(results.empty());
    // The place's name becomes the title even though the point is not handed over.
    EXPECT_EQ(screen->title(), "芳草小区");
    EXPECT_TRUE(stage.shows("建设中"));
}

TEST_F(ZOPStartLocationViewControllerTest, FailedCheckCountsAsNotServedWithEmptyTitle) {
    show();
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    ASSERT_EQ(checks(), 1u);
    api.fail(api.calls.size() - 1);
    stage.settle();
    EXPECT_EQ(screen->state(), 3);
    // A not-served answer still brings a name to show. A failed check leaves no place at all,
    // hence the empty title.
    EXPECT_FALSE(screen->pickedPoi().has_value());
    EXPECT_EQ(screen->title(), "");
    EXPECT_TRUE(results.empty());
}

TEST_F(ZOPStartLocationViewControllerTest, FailedFixShowsTheFailure) {
    show();
    // Has to be set before startLocation, so that this fix is the one that fails.
    services::LocationService::shared().setFailureForTesting(services::LocationError::kLocateFailed);
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    // With the HUD gone, the failure text is looked for on the screen itself.
    stage.clearHud();
    EXPECT_EQ(screen->state(), 2);
    EXPECT_EQ(screen->title(), "定位失败");
    EXPECT_TRUE(stage.shows("定位失败"));
    // Without a position there is no place to ask the server about.
    EXPECT_EQ(checks(), 0u);

    // Relocating starts a new fix, whose place is then checked.
    services::LocationService::shared().setFailureForTesting(std::nullopt);
    // The failed fix sent no check, so the one counted below comes from this new fix.
    EXPECT_TRUE(stage.tap("重新定位"));
    stage.settle();
    EXPECT_EQ(checks(), 1u);
}

TEST_F(ZOPStartLocationViewControllerTest, FixThatAlreadySucceededChecksAtOnceAndAgainAfterTheNewFix) {
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    // The case needs a fix that is already finished when the screen loads.
    ASSERT_EQ(DCLocationManager::sharedLocationManager().state(), 1);

    screen = std::make_shared<ZOPStartLocationViewController>();
    screen->setResult([this](const ZOPPoi& poi) { results.push_back(poi); });
    // There is no settle between the push and the next check, so the manager is seen while the
    // fresh fix is still running.
    stage.navigation().pushViewController(screen, false);
    // Loading searched at once and started a fresh fix.
    EXPECT_EQ(DCLocationManager::sharedLocationManager().state(), 0);
    stage.settle();
    EXPECT_EQ(checks(), 2u);  // the fix held at loading, then the fresh one
    // Answers the newer check only. The one for the older fix stays open, and the point is handed
    // over once.
    api.succeed(api.calls.size() - 1, kServed);
    stage.settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].name, "芳草小区");
}

TEST_F(ZOPStartLocationViewControllerTest, ManualPickOpensTheCityListOverTheScreen) {
    show();
    EXPECT_TRUE(stage.tap("手动选择"));
    stage.settle();
    // The whole request list is compared, so this also shows that no place check went out.
    EXPECT_EQ(api.apis(), std::vector<std::string>{"zop.c.getCities"});
    EXPECT_NE(screen->presentedViewController(), nullptr);
    EXPECT_EQ(screen->state(), 0);  // the screen itself is unchanged
}

// The screen's main looks (the suite is shared with the other screens' shots, so it is a plain test).
TEST(Shots, StartLocation) {
    // A plain test has no SetUp, so this one resets the shared services itself before the screen
    // loads and resets the location ones again at the end.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    services::LocationService::shared().resetForTesting();
    ZOPMapSearchManager::sharedManager().resetForTesting();
    auto screen = stage.push(std::make_shared<ZOPStartLocationViewController>());
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_start_locating"));
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    api.succeed(api.calls.size() - 1, kNotServed);
    // The short step keeps the tip in the picture.
    stage.advance(0.1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_start_not_served"));
    services::LocationService::shared().setFailureForTesting(services::LocationError::kLocateFailed);
    DCLocationManager::sharedLocationManager().startLocation();
    stage.settle();
    // Takes the HUD off, so that the picture shows the failed look alone.
    stage.clearHud();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "location_start_failed"));
    services::LocationService::shared().resetForTesting();
    DCLocationManager::sharedLocationManager().resetForTesting();
}

}  // namespace
