#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App/AppDelegate.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/Gateway.h"
#include "tests/support/TestRsaKey.h"

namespace shelltest {

// The application shell against the stand-in gateway: one gateway address for the test program (the shared
// request client is made once, from the settings) with the demo data seeded afresh for every test, the
// settings file's values, and the resident's stored state, the screen registry and the application's life
// reset for every test. The delegate's outside services are recorders unless a test asks for the real ones.
class ShellFixture : public ::testing::Test {
  public:
    // The wallet's own key pair: the wallet stand-in signs its payment notices with it, the gateway checks
    // them.
    static const testsupport::TestRsaKey& walletNoticeKey();

  protected:
    static constexpr const char* kMapKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kAnalyticsKey = "0123456789abcdef01234567";
    static constexpr const char* kWeChatId = "wx0123456789abcdef";
    static constexpr const char* kPartner = "quilvane-test";

    void SetUp() override;
    void TearDown() override;

    static gw::Gateway& gateway();

    // A delegate whose outside services write their calls into `steps`.
    std::shared_ptr<AppDelegate> makeDelegate();
    // Makes (when needed) and launches the delegate through the application's life.
    void launch(const nlohmann::json& options = nlohmann::json::object());

    // A stored point of the demo city in community `communityId` (0: a point that no community serves).
    static void storePoint(std::int64_t communityId);
    // Signs the demo resident (or another demo user) in with a token the gateway issued.
    static void signInResident(const std::string& mobile = gw::DemoData::residentMobile);

    // The calls of `api` the gateway received so far.
    static std::vector<gw::ReceivedRequest> calls(const std::string& api);
    // Runs the main loop until `done` holds; fails the test after 60 s.
    // A wait that fails names the line that waited.
    static void waitFor(const std::function<bool()>& done, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE());
    static void waitForCall(const std::string& api, std::size_t count = 1);

    std::vector<std::string> steps;
    // Runs when the launch starts the location fix (the application's screens are registered by then).
    std::function<void()> onStartLocation;
    std::shared_ptr<AppDelegate> delegate;
};

}  // namespace shelltest
