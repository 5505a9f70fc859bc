#include "tests/gateway/support/GatewayFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gwtest {

void GatewayFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gateway-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir = pattern + "/data";
    gateway = std::make_unique<gw::Gateway>(options());
    std::string url = gateway->start(0);
    client = std::make_unique<GatewayClient>(url, gateway->caPemPath(), appKey, appSecret);
}

void GatewayFixture::TearDown() {
    client.reset();
    gateway.reset();
    std::filesystem::remove_all(std::filesystem::path(dataDir).parent_path());
}

gw::GatewayOptions GatewayFixture::options() const {
    gw::GatewayOptions o;
    o.dataDir = dataDir;
    o.appKey = appKey;
    o.appSecret = appSecret;
    o.smsSalt = smsSalt;
    o.clock = [c = clock] { return c->load(); };
    return o;
}

void GatewayFixture::restart() {
    restart(options());
}

void GatewayFixture::restart(const gw::GatewayOptions& changed) {
    client.reset();
    gateway.reset();
    gateway = std::make_unique<gw::Gateway>(changed);
    std::string url = gateway->start(0);
    client = std::make_unique<GatewayClient>(url, gateway->caPemPath(), appKey, appSecret);
}

GatewayClient::Options GatewayFixture::signedIn(int64_t userId) {
    GatewayClient::Options o;
    o.userId = std::to_string(userId);
    o.token = gateway->issueToken(userId);
    return o;
}

::testing::AssertionResult hasCode(const nlohmann::json& answer, int code) {
    if (!answer.is_object()) {
        return ::testing::AssertionFailure() << "no JSON answer";
    }
    if (!answer.contains("code") || !answer.contains("msg") || !answer.contains("data")) {
        return ::testing::AssertionFailure() << "not an envelope: " << answer.dump();
    }
    if (answer["code"] != code) {
        return ::testing::AssertionFailure()
               << "code " << answer["code"] << " instead of " << code << ": " << answer.dump().substr(0, 300);
    }
    return ::testing::AssertionSuccess();
}

nlohmann::json GatewayFixture::laundryOrder(const std::string& udid) {
    return {{"orderMessage", ""},
            {"teamIds", R"([{"team_id":11,"quantity":1}])"},
            {"service", "alipay"},
            {"tohome", "N"},
            {"price", "12.00"},
            {"delivery_fee", "0.00"},
            {"vuz", 0},
            {"express_id", 0},
            {"hongbaoId", 0},
            {"hongbaoAmount", "0.00"},
            {"expect_time", 0},
            {"expect_end_time", 0},
            {"udid", udid},
            {"blackBox", ""}};
}

nlohmann::json GatewayFixture::porkBellyOrder(int64_t quantity, int64_t address, const char* fee,
                                              const char* price) {
    return {{"teamIds", R"([{"team_id":6,"quantity":)" + std::to_string(quantity) + "}]"},
            {"service", "alipay"},
            {"tohome", "Y"},
            {"price", price},
            {"delivery_fee", fee},
            {"vuz", 1},
            {"express_id", address},
            {"hongbaoId", 0},
            {"hongbaoAmount", "0.00"},
            {"udid", "TEST"}};
}

}  // namespace gwtest
