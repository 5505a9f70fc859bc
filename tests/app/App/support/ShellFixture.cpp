/*
 * Gives each shell test a gateway with new data, client settings that match it and cleared
 * application state. One gateway lives in a global test environment; SetUp replaces it on its old
 * port, then points the settings at it. Tests then store a point or sign in, launch the delegate,
 * and read what happened from the recorded steps and from the gateway's list of requests. Storing
 * a point or signing in must follow SetUp, which clears both.
 */
#include "tests/app/App/support/ShellFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPUser.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Bundle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/net/HttpConnections.h"
#include "platform/ui/controllers/IntroPager.h"

namespace shelltest {

namespace {

// The gateway's options and the client's settings both take these three values, so the two sides
// agree.
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kAppSecret = "fedcba9876543210fedcba9876543210";
constexpr const char* kSalt = "salt-for-tests16";

// The gateway of the test program, stopped (its threads joined) when the last test has run.
class GatewayEnvironment : public ::testing::Environment {
  public:
    static std::unique_ptr<gw::Gateway>& instance() {
        // Made on first use and empty until a test asks for the gateway, so a reset before that
        // does nothing.
        static std::unique_ptr<gw::Gateway> gateway;
        return gateway;
    }
    void TearDown() override { instance().reset(); }
};

// GoogleTest takes ownership of the environment and deletes it. Registering it from a static's
// initializer puts it in place before the tests run.
[[maybe_unused]] const ::testing::Environment* const registeredGateway =
    ::testing::AddGlobalTestEnvironment(new GatewayEnvironment);

gw::GatewayOptions gatewayOptions() {
    gw::GatewayOptions options;
    options.walletNoticePublicKeyPem = ShellFixture::walletNoticeKey().publicPem();
    options.dataDir = core::DataFolder::path() + "/gateway";
    options.appKey = kAppKey;
    options.appSecret = kAppSecret;
    options.smsSalt = kSalt;
    return options;
}

// Each test starts from freshly seeded demo data (an earlier test may have spent a coupon or paid an order):
// the gateway that served the earlier test stops, its database goes (its certificates stay, so the client
// still trusts it) and a new one listens on the same port, where the shared request client looks.
void renewGateway() {
    // Does nothing for the first test, where gateway() starts the first one.
    auto& gateway = GatewayEnvironment::instance();
    if (!gateway) return;
    const std::string base = gateway->baseUrl();  // "https://127.0.0.1:<port>/"
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    // Connections kept open to the old gateway are closed first, so that it stops at once.
    net::HttpConnections::shared().closeAll();
    // The old gateway must be gone before its database files are removed and its port is taken
    // again.
    gateway.reset();
    const std::string database = gatewayOptions().dataDir + "/gateway.sqlite";
    // SQLite keeps recent writes in the -wal file and its index in -shm, so both go with the
    // database. Removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(database + suffix);
    gateway = std::make_unique<gw::Gateway>(gatewayOptions());
    gateway->start(port);
}

}  // namespace

gw::Gateway& ShellFixture::gateway() {
    auto& gateway = GatewayEnvironment::instance();
    if (!gateway) {
        gateway = std::make_unique<gw::Gateway>(gatewayOptions());
        // Port 0 lets the system pick a free port; later renewals read it from the base URL and
        // keep it.
        gateway->start(0);
    }
    return *gateway;
}

void ShellFixture::SetUp() {
    // Tasks left in the loop run before the gateway they may call is replaced.
    core::RunLoop::main().runUntilIdle();
    // Renewing comes before the reference is taken, since it destroys the gateway that an earlier
    // reference would name.
    renewGateway();
    gw::Gateway& gw = gateway();
    gw.clearAnswers();
    gw.clearRequests();
    core::Settings::shared().setForTesting({{"gatewayURL", gw.baseUrl()},
                                            {"gatewayCA", gw.caPemPath()},
                                            {"appKey", kAppKey},
                                            {"appSecret", kAppSecret},
                                            {"smsSalt", kSalt},
                                            {AppDelegate::kMapApiKeySetting, kMapKey},
                                            {AppDelegate::kAnalyticsKeySetting, kAnalyticsKey},
                                            {AppDelegate::kWeChatAppIdSetting, kWeChatId},
                                            {AppDelegate::kDeviceRiskPartnerSetting, kPartner}});
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    ZOPSettings::objectCache().removeAll();
    ZOPSettings::sharedInstance().resetForTesting();
    core::UserDefaults::standard().remove(AppDelegate::kNearTabKey);
    core::UserDefaults::standard().remove(AppDelegate::kPopNeedSignOrderKey);
    // This build's intro was shown already (the intro's own tests start without it).
    core::UserDefaults::standard().set(ui::IntroPager::kShownVersionKey, core::Bundle::main().buildNumber());
    ZOPScreenRegistry::shared().resetForTesting();
    core::ApplicationLifecycle::shared().resetForTesting();
}

void ShellFixture::TearDown() {
    // The lifecycle was given a bare pointer to the delegate, so it is reset while the delegate
    // still exists.
    core::ApplicationLifecycle::shared().resetForTesting();
    delegate.reset();
    // Remaining tasks run before the state is cleared below, so that what they store is cleared
    // too.
    core::RunLoop::main().runUntilIdle(5.0);
    ZOPScreenRegistry::shared().resetForTesting();
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    ZOPSettings::objectCache().removeAll();
    ZOPSettings::sharedInstance().resetForTesting();
}

// The recorders capture this fixture, so a copy of the returned pointer must not be used after the
// test. The order of steps is the order in which the delegate called its services.
std::shared_ptr<AppDelegate> ShellFixture::makeDelegate() {
    AppDelegate::Services s;
    s.startDeviceRisk = [this](const nlohmann::json& options) {
        steps.push_back("deviceRisk " + options.dump());
    };
    s.setMapApiKey = [this](const std::string& key) { steps.push_back("mapKey " + key); };
    s.startLocation = [this] {
        steps.push_back("location");
        if (onStartLocation) onStartLocation();
    };
    s.registerPush = [this](int types, const nlohmann::json& options) {
        steps.push_back("push " + std::to_string(types) + " " + options.dump());
    };
    s.startAnalytics = [this](const std::string& version, const std::string& key) {
        steps.push_back("analytics " + version + " " + key);
    };
    s.updateOnlineConfig = [this](const std::string& key) { steps.push_back("onlineConfig " + key); };
    s.registerWeChat = [this](const std::string& appId, const std::string& description) {
        steps.push_back("wechat " + appId + " " + description);
    };
    // The callback is dropped, so no change of reachability is reported through it.
    s.startReachability = [this](std::function<void(std::int64_t)>) { steps.push_back("reachability"); };
    delegate = std::make_shared<AppDelegate>(s);
    return delegate;
}

void ShellFixture::launch(const nlohmann::json& options) {
    // A test that needs other services can set its own delegate first; it is then launched as it
    // is.
    if (!delegate) makeDelegate();
    core::ApplicationLifecycle::shared().setDelegate(delegate.get());
    // A failed assertion leaves only this method; the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(core::ApplicationLifecycle::shared().launch(options));
    core::RunLoop::main().runPending();
}

void ShellFixture::storePoint(std::int64_t communityId) {
    ZOPCity city;
    city.id = gw::DemoData::cityId;
    city.name = "杭州";
    city.code = "0571";
    city.partner_id = gw::DemoData::flashSaleShopId;
    ZOPSettings::objectCache().setObject(ZOPSettings::kCityKey, city.archive());
    ZOPPoi point;
    point.poi = "B0001";
    point.name = "文三新村";
    point.city_code = "0571";
    point.community_id = communityId;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
}

void ShellFixture::signInResident(const std::string& mobile) {
    std::int64_t id = 0;
    gateway().withDatabase(
        [&](gw::Database& db) { id = db.integer("SELECT id FROM users WHERE mobile = ?", {mobile}); });
    ZOPUser user;
    user.id = id;
    user.mobile = mobile;
    // The token comes from the running gateway for the id found in its own database.
    user.token = gateway().issueToken(id);
    ZOPSettings::sharedInstance().setCurrentUser(user);
}

std::vector<gw::ReceivedRequest> ShellFixture::calls(const std::string& api) {
    std::vector<gw::ReceivedRequest> out;
    for (auto& request : gateway().requests()) {
        if (request.api == api) out.push_back(std::move(request));
    }
    return out;
}

const testsupport::TestRsaKey& ShellFixture::walletNoticeKey() {
    // One key for the whole program, so every renewed gateway checks notices against the same
    // public half.
    static const testsupport::TestRsaKey key;
    return key;
}

void ShellFixture::waitFor(const std::function<bool()>& done, const char* file, int line) {
    // Short waits, so a change that no task of this loop announces (a call from another process) is seen.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Each turn waits at most 0.05 s and then looks at the deadline. A condition that holds at
    // once never reaches that check.
    while (!core::RunLoop::main().waitUntil(done, 0.05)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline)
            << "waited 60 s in vain at " << file << ":" << line;
    }
    core::RunLoop::main().runPending();
}

void ShellFixture::waitForCall(const std::string& api, std::size_t count) {
    // Counts from the clearing in SetUp, not from the start of this wait: after one call has been
    // seen, waiting for a second needs a count of 2.
    waitFor([&] { return calls(api).size() >= count; });
}

}  // namespace shelltest
