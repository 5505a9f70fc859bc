#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Manager/RQNetAPIClient.h"
#include "app/Manager/ZOPGatewayConfig.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "gateway/lib/Gateway.h"

namespace qvtest {

// The resident's state in a known shape for a test: the settings reset, the object cache empty, no position,
// the outside services stubbed (push tags and analytics events are recorded here). Optionally a stand-in
// gateway on a free loopback port with fresh demo data, a client that trusts it and an API manager on that
// client, and the demo resident signed in through it. Everything is reset again on destruction. Hold it as a
// member of the test's fixture (beside a ScreenStage for screens).
//
//     qvtest::Resident resident;
//     resident.startGateway();
//     resident.signIn();
//     auto screen = std::make_shared<ZOPOrdersViewController>(resident.api());
class Resident {
  public:
    // The demo resident of the stand-in gateway.
    static constexpr const char* kDemoMobile = "13800000000";
    static constexpr const char* kDemoPassword = "123456";
    // The deployment values the stand-in gateway and its client share in tests.
    static constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kAppSecret = "fedcba9876543210fedcba9876543210";
    static constexpr const char* kSmsSalt = "salt-for-tests16";

    Resident();
    ~Resident();
    Resident(const Resident&) = delete;
    Resident& operator=(const Resident&) = delete;

    // The settings, the object cache, the position and the outside services as a fresh install has them.
    void reset();

    // Starts the stand-in gateway (`options` fills in the data folder, key, secret and salt) and makes the
    // client and the API manager that reach it; that manager is the shared one while this fixture lives. The
    // application's wall clock is set to the gateway's.
    // Fails the test when the gateway cannot start.
    void startGateway(gw::GatewayOptions options = {});
    // The options the gateway runs with; restartGateway() starts it again (on the same data unless the
    // options say otherwise) and hands the client the new address.
    const gw::GatewayOptions& gatewayOptions() const { return options_; }
    void restartGateway(const gw::GatewayOptions& changed);
    // The gateway's private folder, removed with the fixture.
    const std::string& folder() const { return folder_; }
    // Signs the demo resident (or another demo user of the same password) in with the password, as the login
    // screen does; the settings then hold the user. Returns whether it worked (and fails the test when not).
    bool signIn(const std::string& mobile = kDemoMobile);

    // Runs the main loop until `done` holds; fails the test after 60 seconds of real time.
    static bool waitFor(const std::function<bool()>& done);

    // Available after startGateway().
    gw::Gateway& gateway() { return *gateway_; }
    RQNetAPIClient& client() { return *client_; }
    ZOPNetAPIManager& api() { return *api_; }
    ZOPGatewayConfig config() const;

    // What the stubbed services were asked.
    struct PushCall {
        std::vector<std::string> tags;
        std::string alias;
        bool operator==(const PushCall&) const = default;
    };
    std::vector<PushCall> pushCalls;
    std::vector<std::pair<std::string, std::string>> events;

  private:
    // The settings (services none), the object cache and the position as a fresh install has them.
    void clearState();
    void stubServices();

    void startClient();
    // The application's wall clock set to the gateway's, whatever an earlier test pinned it to: the gateway
    // judges sale times, groups and coupons by its own clock.
    void keepTheGatewaysTime();

    std::string folder_;
    gw::GatewayOptions options_;
    std::unique_ptr<gw::Gateway> gateway_;
    std::unique_ptr<RQNetAPIClient> client_;
    std::unique_ptr<ZOPNetAPIManager> api_;
};

}  // namespace qvtest
