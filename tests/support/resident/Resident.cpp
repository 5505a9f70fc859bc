/*
 * Sets up the resident's app state for a test and can run a gateway, a client and an API manager
 * behind it. The client is built from the running gateway's address and certificate, and the API
 * manager reaches the gateway through whichever client is current. Sign-in goes through that
 * manager and waits on the main loop for the answer. Settings, object cache, position, wall clock
 * and shared manager are process-wide, so the destructor has to unwind what a test changed in
 * them, except the clock.
 */
#include "tests/support/resident/Resident.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpConnections.h"

namespace qvtest {

Resident::Resident() {
    reset();
}

Resident::~Resident() {
    // Unshared before it is destroyed, so that no caller can reach a dead manager. `api_` is null
    // when startGateway() was not called or stopped early, and nothing was shared then.
    if (api_) ZOPNetAPIManager::setSharedManagerForTesting(nullptr);
    api_.reset();
    client_.reset();
    // Connections kept open to the gateway are closed first, so that it stops at once.
    net::HttpConnections::shared().closeAll();
    gateway_.reset();
    // The services go back to none: stubs would record into this fixture after it is gone.
    clearState();
    core::Settings::shared().setForTesting(nlohmann::json::object());
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

// Clearing comes first because it also drops the services; stubs set before it would be lost.
// `pushCalls` and `events` keep what they already recorded.
void Resident::reset() {
    clearState();
    stubServices();
}

void Resident::clearState() {
    ZOPSettings::sharedInstance().resetForTesting();
    ZOPSettings::objectCache().removeAll();
    DCLocationManager::sharedLocationManager().resetForTesting();
}

void Resident::stubServices() {
    ZOPSettings::sharedInstance().setServices(
        {[this](const std::vector<std::string>& tags, const std::string& alias) {
             pushCalls.push_back({tags, alias});
         },
         [this](const std::string& event, const std::string& label) { events.emplace_back(event, label); }});
}

void Resident::startGateway(gw::GatewayOptions options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "resident-gateway-XXXXXX").string();
    // mkdtemp writes the folder's final name over the X's in place, so `pattern` is the real path
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    if (options.dataDir.empty()) options.dataDir = folder_ + "/data";
    if (options.appKey.empty()) options.appKey = kAppKey;
    if (options.appSecret.empty()) options.appSecret = kAppSecret;
    if (options.smsSalt.empty()) options.smsSalt = kSmsSalt;
    options_ = options;
    gateway_ = std::make_unique<gw::Gateway>(options_);
    // A failed ASSERT returns from this method only, leaving `api_` null, which signIn() checks
    // for.
    ASSERT_NO_THROW(gateway_->start(0));
    keepTheGatewaysTime();
    // The salt comes from the settings file, as the gateway's does.
    core::Settings::shared().setForTesting({{"smsSalt", options_.smsSalt}});
    startClient();
    ZOPNetAPIManager::Sources sources;
    // The client of the moment: a restarted gateway gets a new one.
    sources.send = [this](const std::string& api, const nlohmann::json& params, RQNetAPIClient::Block block) {
        return client_->requestJsonDataWithPath(api, params, std::move(block));
    };
    api_ = std::make_unique<ZOPNetAPIManager>(sources);
    ZOPNetAPIManager::setSharedManagerForTesting(api_.get());
}

// Takes `changed` as it stands: empty fields are not filled in as startGateway() does, so begin
// from a copy of gatewayOptions(). `api_` stays valid, since its send block looks up `client_` at
// each call.
void Resident::restartGateway(const gw::GatewayOptions& changed) {
    client_.reset();
    net::HttpConnections::shared().closeAll();
    options_ = changed;
    gateway_ = std::make_unique<gw::Gateway>(options_);
    ASSERT_NO_THROW(gateway_->start(0));
    keepTheGatewaysTime();
    startClient();
}

void Resident::keepTheGatewaysTime() {
    core::RunLoop::main().setEpochSeconds(static_cast<double>(gateway_->time()));
}

void Resident::startClient() {
    // The client's failures show over the status bar of the key window, as in the program.
    client_ = std::make_unique<RQNetAPIClient>(config());
}

ZOPGatewayConfig Resident::config() const {
    return ZOPGatewayConfig{gateway_->baseUrl(), kAppKey, kAppSecret, gateway_->caPemPath()};
}

bool Resident::signIn(const std::string& mobile) {
    if (!api_) {
        ADD_FAILURE() << "start the gateway before signing in";
        return false;
    }
    // Shared with the block, which may still come after a failed wait.
    struct Outcome {
        bool done = false;
        bool signedIn = false;
    };
    auto outcome = std::make_shared<Outcome>();
    api_->loginWithMobile(
        mobile, md5Str(kDemoPassword), "",
        [outcome](const std::optional<ZOPUser>& user, const ZOPNetAPIManager::Error& error) {
            // The message is read only when the check fails, that is, when there is an error.
            EXPECT_FALSE(error.has_value()) << error->message();
            outcome->signedIn = user && user->id != 0;
            outcome->done = true;
        });
    if (!waitFor([outcome] { return outcome->done; })) return false;
    EXPECT_TRUE(outcome->signedIn) << "the demo resident could not sign in";
    return outcome->signedIn && ZOPSettings::sharedInstance().currentUser().has_value();
}

bool Resident::waitFor(const std::function<bool()>& done) {
    const bool happened = core::RunLoop::main().waitUntil(done, 60.0);
    EXPECT_TRUE(happened) << "the main loop waited 60 s in vain";
    // Runs what is already due even after a timeout.
    core::RunLoop::main().runPending();
    return happened;
}

}  // namespace qvtest
