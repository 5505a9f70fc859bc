#include "tests/app/Manager/support/StandInGateway.h"

#include <cstdlib>
#include <filesystem>

#include "app/Manager/ZOPSettings.h"
#include "platform/core/Keychain.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"

namespace clienttest {

void StandInGateway::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "client-gateway-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    gateway = std::make_unique<gw::Gateway>(options());
    gateway->start(0);
    ZOPSettings::objectCache().removeAll();
    ZOPSettings::sharedInstance().resetForTesting();
    client = std::make_unique<RQNetAPIClient>(config());
    client->setToast([this](const std::string& text) { toasts.push_back(text); });
}

gw::GatewayOptions StandInGateway::options() const {
    gw::GatewayOptions options;
    options.dataDir = folder + "/data";
    options.appKey = kAppKey;
    options.appSecret = kAppSecret;
    options.smsSalt = "salt-for-tests16";
    return options;
}

void StandInGateway::restart(const gw::GatewayOptions& changed) {
    client.reset();
    gateway = std::make_unique<gw::Gateway>(changed);
    gateway->start(0);
    client = std::make_unique<RQNetAPIClient>(config());
    client->setToast([this](const std::string& text) { toasts.push_back(text); });
}

void StandInGateway::TearDown() {
    client.reset();
    gateway.reset();
    ZOPSettings::objectCache().removeAll();
    std::filesystem::remove_all(folder);
}

ZOPGatewayConfig StandInGateway::config() const {
    return ZOPGatewayConfig{gateway->baseUrl(), kAppKey, kAppSecret, gateway->caPemPath()};
}

StandInGateway::Outcome StandInGateway::call(RQNetAPIClient& through, const std::string& api,
                                             const nlohmann::json& params) {
    auto outcome = std::make_shared<Outcome>();
    through.requestJsonDataWithPath(
        api, params, [outcome](const nlohmann::json& answer, const std::optional<ZOPError>& error) {
            outcome->answer = answer;
            outcome->error = error;
            ++outcome->calls;
        });
    EXPECT_TRUE(core::RunLoop::main().waitUntil([&] { return outcome->calls > 0; }, 60.0)) << api;
    core::RunLoop::main().runPending();
    return *outcome;
}

}  // namespace clienttest
