/*
 * Tests the shared location manager against scripted permissions and a scripted location service.
 * A start is either refused on the spot, or posts state 0 and waits for the run loop to deliver
 * the fix. In both cases the position is set or cleared first and the final state posted after it.
 * The fixture writes these notifications into one list as they come, so a test can compare the
 * whole sequence. The distance tests at the end work without a fix.
 */
#include "app/Manager/DCLocationManager.h"

#include <gtest/gtest.h>

#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Model/ZOPCommunity.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/LocationService.h"
#include "platform/services/Permissions.h"
#include "platform/services/PushService.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/StatusBarNotification.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using services::AuthorizationStatus;
using services::PermissionKind;

// The manager with a key window for its prompt and status-bar notice, and every notification it posts.
class DCLocationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services::Permissions::shared().resetForTesting();
        services::LocationService::shared().resetForTesting();
        services::PushService::shared().resetForTesting();
        // Both names go to the same handler and the same list, so posted also keeps their order
        // relative to each other.
        for (const char* name :
             {DCLocationManager::kFetchLocationSuccess, DCLocationManager::kStateChanged}) {
            observers.push_back(core::NotificationCenter::defaultCenter().addObserver(
                name, [this](const core::Notification& note) {
                    if (note.name == DCLocationManager::kStateChanged) {
                        posted.push_back("state " + note.userInfo["state"].dump());
                    } else {
                        // Reads the manager at the moment of posting, so the entry tells whether
                        // the position was already set or cleared by then.
                        posted.push_back(manager.location() ? "location" : "no location");
                    }
                }));
        }
    }
    void TearDown() override {
        // Closes prompts without animation; one left open could be counted by prompts() in a later
        // test.
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        services::Permissions::shared().resetForTesting();
        services::LocationService::shared().resetForTesting();
    }
    void setPermission(AuthorizationStatus status) {
        services::Permissions::shared().setStatusForTesting(PermissionKind::Location, status);
    }
    static std::size_t prompts() {
        std::size_t count = 0;
        for (auto& alert : ui::AlertView::visibleAlerts()) {
            // Location prompts are known by their message, so other alerts do not count.
            if (alert->message() == LWPrivacyUtils::alertMessage("定位服务")) ++count;
        }
        return count;
    }

    std::string notice() const { return stage.notice(); }

    qvtest::Resident resident;
    // Refers to the process-wide instance, which the fixture neither creates nor destroys.
    DCLocationManager& manager = DCLocationManager::sharedLocationManager();
    std::vector<std::string> posted;
    // Declared after posted and so destroyed before it, the list that the handlers write to.
    std::vector<core::ObserverToken> observers;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(DCLocationManagerTest, PermissionTable) {
    struct Case {
        AuthorizationStatus status;
        bool allowed;
    };
    // NotDetermined counts as allowed, because the location request itself brings up the system's
    // question. Refusing it here would mean the resident is never asked.
    for (const Case& c :
         {Case{AuthorizationStatus::NotDetermined, true}, Case{AuthorizationStatus::Authorized, true},
          Case{AuthorizationStatus::Denied, false}, Case{AuthorizationStatus::Restricted, false}}) {
        setPermission(c.status);
        EXPECT_EQ(DCLocationManager::canUseLocationManager(), c.allowed) << static_cast<int>(c.status);
    }
}

TEST_F(DCLocationManagerTest, FirstLaunchAsksThroughTheRequestAndLocates) {
    manager.startLocation();
    EXPECT_EQ(services::LocationService::shared().requestCount(), 1);
    // Only the state goes out at once; the position needs the run loop, which has not run yet.
    EXPECT_EQ(posted, std::vector<std::string>{"state 0"});
    EXPECT_EQ(prompts(), 0u);
    EXPECT_EQ(notice(), "");
    core::RunLoop::main().runUntilIdle(1);
    // The position comes before state 1, so a listener to the state can already read it.
    EXPECT_EQ(posted, (std::vector<std::string>{"state 0", "location", "state 1"}));
    EXPECT_EQ(manager.state(), DCLocationManager::kStateLocated);
    ASSERT_TRUE(manager.location());
    // The push service has been handed the same position.
    EXPECT_EQ(services::PushService::shared().location(), manager.location());
    EXPECT_EQ(services::LocationService::shared().desiredAccuracy(), 3000.0);
    EXPECT_FALSE(services::LocationService::shared().pausesLocationUpdatesAutomatically());
}

TEST_F(DCLocationManagerTest, AskedForByTheResidentShowsProgress) {
    setPermission(AuthorizationStatus::Authorized);
    manager.startLocation(true);
    EXPECT_EQ(notice(), "获取地理位置中...");
    EXPECT_EQ(ui::StatusBarNotification::currentStyle(), ui::StatusBarNotification::Style::Warning);
    // 1.49 s is just inside the 1.5 s, and 1.49 + 0.02 = 1.51 s is just past it.
    core::RunLoop::main().advance(1.49);
    EXPECT_EQ(notice(), "获取地理位置中...");
    core::RunLoop::main().advance(0.02);
    EXPECT_EQ(notice(), "") << "shown for 1.5 s";
}

TEST_F(DCLocationManagerTest, RefusedWithoutAskingPromptsOncePerProcess) {
    setPermission(AuthorizationStatus::Denied);
    // Each of the three refused starts posts its pair of notifications at once, without the run
    // loop, but they bring up one prompt between them and no request reaches the service.
    for (int i = 0; i < 3; ++i) manager.startLocation(false);
    EXPECT_EQ(posted, (std::vector<std::string>{"no location", "state 2", "no location", "state 2",
                                                "no location", "state 2"}));
    EXPECT_EQ(prompts(), 1u);
    EXPECT_EQ(services::LocationService::shared().requestCount(), 0);
    EXPECT_EQ(manager.state(), DCLocationManager::kStateNoLocation);
}

TEST_F(DCLocationManagerTest, RefusedWhenAskedForPromptsEveryTime) {
    setPermission(AuthorizationStatus::Denied);
    // With true the once-only limit does not apply, so two starts give two prompts.
    manager.startLocation(true);
    manager.startLocation(true);
    EXPECT_EQ(prompts(), 2u);
}

TEST_F(DCLocationManagerTest, APositionWithoutAddressKeepsTheOldAddress) {
    setPermission(AuthorizationStatus::Authorized);
    manager.startLocation();
    core::RunLoop::main().runUntilIdle(1);
    ASSERT_TRUE(manager.regeocode());
    std::string city = manager.regeocode()->city;
    EXPECT_FALSE(city.empty());

    services::ReGeocode previous;
    // A made-up city tells an address that was kept from one that was fetched again.
    previous.city = "前一次";
    manager.setRegeocode(previous);
    // This failure concerns the address alone. The position still arrives, so the manager ends up
    // located and not in state 2.
    services::LocationService::shared().setFailureForTesting(services::LocationError::kReGeocodeFailed);
    manager.startLocation();
    core::RunLoop::main().runUntilIdle(1);
    EXPECT_EQ(manager.state(), DCLocationManager::kStateLocated);
    ASSERT_TRUE(manager.regeocode());
    EXPECT_EQ(manager.regeocode()->city, "前一次");
}

TEST_F(DCLocationManagerTest, ALocateFailureClearsThePositionBeforeTheState) {
    setPermission(AuthorizationStatus::Authorized);
    manager.startLocation();
    core::RunLoop::main().runUntilIdle(1);
    ASSERT_TRUE(manager.location());
    // Drops the entries of the successful fix, so that only those of the failing one are compared.
    posted.clear();
    services::LocationService::shared().setFailureForTesting(services::LocationError::kLocateFailed);
    manager.startLocation();
    core::RunLoop::main().runUntilIdle(1);
    // The position is cleared first, so a listener that reacts to state 2 no longer finds the old
    // one.
    EXPECT_EQ(posted, (std::vector<std::string>{"state 0", "no location", "state 2"}));
    EXPECT_FALSE(manager.location());
}

TEST_F(DCLocationManagerTest, DistanceTexts) {
    struct Case {
        std::int64_t meters;
        const char* text;
    };
    // Up to 999 the metres are shown as they are; from 1000 on the text is in kilometres with one
    // decimal, so 1234 is 1.234 and shows as 1.2. 15050 is 15.05, halfway between two texts, and
    // is expected to go up to 15.1.
    for (const Case& c : {Case{0, "0米"}, Case{999, "999米"}, Case{1000, "1.0公里"}, Case{1234, "1.2公里"},
                          Case{15050, "15.1公里"}}) {
        EXPECT_EQ(DCLocationManager::distanceText(c.meters), c.text);
    }
}

TEST_F(DCLocationManagerTest, CommunityDistanceFromTheLastPosition) {
    ZOPCommunity community;
    community.lati = 30.0;
    community.longi = 120.0;
    EXPECT_EQ(ZOPResidentState::distance(community), "") << "no position yet";
    // 0.0095 degrees of latitude is about 1.06 km; 0.0085 about 945 m.
    for (double latitude : {30.0095, 30.0085}) {
        services::Coordinate here{latitude, 120.0};
        manager.setLocation(here);
        // The cast drops the fraction, since distanceText is given whole metres.
        auto meters = static_cast<std::int64_t>(services::distanceInMeters(here, {30.0, 120.0}));
        EXPECT_EQ(ZOPResidentState::distance(community), DCLocationManager::distanceText(meters));
        // The expected text above comes from distanceText itself, so the unit is checked
        // separately. 30.009 lies between the two latitudes: 30.0095 must give kilometres and
        // 30.0085 metres. The kilometre word does not contain the metre character, so one cannot
        // pass for the other.
        EXPECT_NE(ZOPResidentState::distance(community).find(latitude > 30.009 ? "公里" : "米"),
                  std::string::npos);
    }
}

}  // namespace
