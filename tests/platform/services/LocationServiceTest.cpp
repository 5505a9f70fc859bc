/*
 * Checks what LocationService answers to a request: a position with its address, or an error that
 * may still come with a position. The service, the permissions and the settings are shared objects
 * that outlive a test, so the fixture resets them before and after it. Tests arrange the settings
 * first, then call request(), which sends one request, runs the main loop and hands back what the
 * callback received.
 */
#include "platform/services/LocationService.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace {

using core::RunLoop;
using namespace services;

class LocationServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty object means no setting is given, so the tests that set nothing run on the
        // defaults.
        core::Settings::shared().setForTesting(nlohmann::json::object());
        Permissions::shared().resetForTesting();
        LocationService::shared().resetForTesting();
    }
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        Permissions::shared().resetForTesting();
        LocationService::shared().resetForTesting();
    }

    // What the callback delivered. The call count tells an answer with empty fields from no
    // answer, and shows up a second one.
    struct Fix {
        int calls = 0;
        std::optional<Coordinate> location;
        std::optional<ReGeocode> regeocode;
        std::optional<LocationError> error;
    };
    // The callback writes into the local `fix` by reference, so the main loop has to deliver the
    // answer before this returns. The count must be 0 before the loop runs and 1 after it.
    Fix request(bool withReGeocode = true) {
        Fix fix;
        LocationService::shared().requestLocation(withReGeocode,
                                                  [&fix](const auto& l, const auto& r, const auto& e) {
                                                      ++fix.calls;
                                                      fix.location = l;
                                                      fix.regeocode = r;
                                                      fix.error = e;
                                                  });
        EXPECT_EQ(fix.calls, 0) << "answers come on the main loop";
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(fix.calls, 1);
        return fix;
    }
};

TEST_F(LocationServiceTest, FirstFixAsksForPermissionAndFindsHangzhou) {
    const Fix fix = request();
    EXPECT_EQ(Permissions::shared().asked(), std::vector<PermissionKind>{PermissionKind::Location});
    ASSERT_TRUE(fix.location);
    EXPECT_NEAR(fix.location->latitude, 30.27, 0.05);
    EXPECT_NEAR(fix.location->longitude, 120.15, 0.05);
    ASSERT_TRUE(fix.regeocode);
    EXPECT_EQ(fix.regeocode->city, "杭州市");
    EXPECT_EQ(fix.regeocode->citycode, "0571");
    EXPECT_EQ(fix.regeocode->province, "浙江省");
    EXPECT_FALSE(fix.error);
    EXPECT_EQ(LocationService::authorizationStatus(), AuthorizationStatus::Authorized);

    request();
    EXPECT_EQ(Permissions::shared().asked().size(), 1u) << "a decided permission is not asked again";
    EXPECT_EQ(LocationService::shared().requestCount(), 2);
}

TEST_F(LocationServiceTest, PositionComesFromTheSettings) {
    core::Settings::shared().setForTesting(
        {{"devicePosition", {{"latitude", 29.8597}, {"longitude", 121.5508}}}});
    const Fix fix = request();
    ASSERT_TRUE(fix.location && fix.regeocode);
    // Compared exactly, without a tolerance: the position has to come through from the settings
    // unchanged.
    EXPECT_EQ(fix.location->latitude, 29.8597);
    EXPECT_EQ(fix.regeocode->city, "宁波市");
    EXPECT_EQ(fix.regeocode->citycode, "0574");
}

TEST_F(LocationServiceTest, FailuresCarryTheirCodes) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        // Whether a position is expected beside the error. It is true where only the address
        // lookup fails: the position was found and is still handed over.
        bool hasLocation;
        int code;
    };
    const std::vector<Case> cases = {
        {"refused when asked",
         [] {
             core::Settings::shared().setForTesting({{"permissionAnswers", {{"location", false}}}});
         },
         false, LocationError::kLocateFailed},
        {"denied before",
         [] {
             core::Settings::shared().setForTesting({{"permissions", {{"location", "denied"}}}});
         },
         false, LocationError::kLocateFailed},
        {"no position", [] { LocationService::shared().setFailureForTesting(LocationError::kLocateFailed); },
         false, LocationError::kLocateFailed},
        {"no address",
         [] { LocationService::shared().setFailureForTesting(LocationError::kReGeocodeFailed); }, true,
         LocationError::kReGeocodeFailed},
        {"far from every area",
         [] {
             core::Settings::shared().setForTesting(
                 {{"devicePosition", {{"latitude", 0.0}, {"longitude", 0.0}}}});
         },
         true, LocationError::kReGeocodeFailed},
    };
    for (const auto& c : cases) {
        // The framework runs SetUp once for the whole test, so it is called here for each case.
        // Otherwise a denied permission or a failure set by one case would decide the next.
        SetUp();
        c.arrange();
        const Fix fix = request();
        EXPECT_EQ(fix.location.has_value(), c.hasLocation) << c.what;
        EXPECT_FALSE(fix.regeocode) << c.what;
        // Stops the test when there is no error, since the next line reads through the optional.
        ASSERT_TRUE(fix.error) << c.what;
        EXPECT_EQ(fix.error->code, c.code) << c.what;
    }
}

}  // namespace
