#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Manager/RQNetAPIClient.h"
#include "gateway/lib/Gateway.h"

namespace clienttest {

// A stand-in gateway on a free loopback port with a fresh data folder, and a request client that trusts its
// authority and signs with its key and secret. The resident's stored state starts empty.
class StandInGateway : public ::testing::Test {
  protected:
    static constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kAppSecret = "fedcba9876543210fedcba9876543210";

    void SetUp() override;
    void TearDown() override;

    ZOPGatewayConfig config() const;
    // The options the gateway starts with; restart() starts it again on the same data with changed ones and
    // gives the client the new address.
    gw::GatewayOptions options() const;
    void restart(const gw::GatewayOptions& changed);
    // Sends one call and runs the main loop until its block ran; fails the test when it did not within 10 s.
    struct Outcome {
        nlohmann::json answer;
        std::optional<ZOPError> error;
        int calls = 0;
    };
    Outcome call(RQNetAPIClient& client, const std::string& api,
                 const nlohmann::json& params = nlohmann::json::object());

    std::string folder;
    std::unique_ptr<gw::Gateway> gateway;
    std::unique_ptr<RQNetAPIClient> client;
    std::vector<std::string> toasts;
};

}  // namespace clienttest
