#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// The trades each payment service has taken a payment for, by the merchant's trade number: a service takes
// none twice, as the real wallet and WeChat Pay refuse to pay an order again that they were paid for. Kept
// in a file of its own, written whole and crash-safe, for a day after the payment (a merchant's order waits
// minutes for its payment, and the notice of one is given up after a day), so that a program that ends
// before the merchant heard of a payment still refuses it again when it starts next. The wallet's and WeChat
// Pay's stand-ins share the store of the data folder (shared()). Main thread only.
class PaidTrades {
  public:
    static constexpr const char* kWallet = "wallet";
    static constexpr const char* kWeChat = "wechat";
    static constexpr double kKeptSeconds = 24 * 3600.0;

    // The store of the data folder.
    static PaidTrades& shared();

    // A store kept in the file at `path`.
    explicit PaidTrades(std::string path);

    // Whether `service` has taken a payment for the merchant's trade `trade` (never for an empty one).
    bool has(const std::string& service, const std::string& trade);
    // Notes the payment `service` took for `trade` now.
    void add(const std::string& service, const std::string& trade);

    // Tests: forgets every trade, in memory and in the file.
    void resetForTesting();

  private:
    void load();
    void forgetOld();

    std::string path_;
    bool loaded_ = false;
    // {"service", "trade", "paid" (seconds since 1970)}
    std::vector<nlohmann::json> trades_;
};

}  // namespace services
