#pragma once

#include "gateway/lib/Gateway.h"
#include "tests/gateway/support/GatewayClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace gwtest {

// A gateway on a free loopback port with a fresh data folder, its own key and secret, a clock the test sets,
// and a client that trusts its authority.
class GatewayFixture : public ::testing::Test {
  protected:
    static constexpr const char* appKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* appSecret = "fedcba9876543210fedcba9876543210";
    static constexpr const char* smsSalt = "salt-for-tests16";
    static constexpr int64_t startTime = 1760000000;

    void SetUp() override;
    void TearDown() override;

    gw::GatewayOptions options() const;
    // Stops the gateway and starts a new one on the same data folder (with other options when given).
    void restart();
    void restart(const gw::GatewayOptions& changed);
    // Signs the demo resident in with a fresh token; returns the client options carrying it.
    GatewayClient::Options signedIn(int64_t userId = 1);
    // The body of "zop.O.placeOrder" for an order used at the laundry: one shirt, 12.00, no delivery.
    static nlohmann::json laundryOrder(const std::string& udid);
    // The body of "zop.O.placeOrder" for a flash-sale order of `quantity` pork bellies (32.00 each) brought
    // to the address `address`, with the figures the client would send.
    static nlohmann::json porkBellyOrder(int64_t quantity, int64_t address, const char* fee,
                                         const char* price);

    std::string dataDir;
    std::shared_ptr<std::atomic<int64_t>> clock = std::make_shared<std::atomic<int64_t>>(startTime);
    std::unique_ptr<gw::Gateway> gateway;
    std::unique_ptr<GatewayClient> client;
};

// Expectations on answers.
::testing::AssertionResult hasCode(const nlohmann::json& answer, int code);

}  // namespace gwtest
