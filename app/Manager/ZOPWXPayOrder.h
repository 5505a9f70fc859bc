#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Manager/ZOPWXPayOrderDelegate.h"
#include "platform/services/WeChatApp.h"

// Hands an order the server prepared for WeChat Pay to WeChat: a pay request signed with the merchant's API
// key (upper-case MD5 of the sorted pairs and "key=<API key>"), then WeChat's response to the delegate. A
// response is taken only while a payment waits for it. Main thread only.
class ZOPWXPayOrder {
  public:
    static constexpr const char* kPackage = "Sign=WXPay";
    static constexpr const char* kDescription = "quilvane";
    static constexpr const char* kNotInstalledText = "付款失败，请检查是否安装微信";
    static constexpr const char* kCancelledText = "付款已取消";

    // A key comparison for the signed pairs: digit runs compare by their numeric value.
    struct NumericLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using Pairs = std::map<std::string, std::string, NumericLess>;

    // Registers the application with WeChat on first use.
    static ZOPWXPayOrder& sharedInstance();

    // Builds, signs and sends one request from the prepay data's "mch_id" and "prepay_id". Without either,
    // without a merchant key, or when WeChat does not take the request: wxpayFailed, nothing is sent.
    void pay(const nlohmann::json& params);
    // The signature of the pairs under the merchant key: "k=v&...&key=<merchant key>" in key order, MD5,
    // upper-case hex.
    static std::string genSign(const Pairs& pairs, const std::string& merchantKey);
    // The pay request of a prepay answer "data": its "wxparam" with "prepay_id" set to the answer's prepay id
    // and "mch_id" to its "mch_id"; nothing when the prepay id is absent, null or empty. Placing an order
    // answers the prepay id as "wx_prepay_id", paying an order again as "prepay_id".
    static constexpr const char* kPlacedPrepayKey = "wx_prepay_id";
    static constexpr const char* kRepayPrepayKey = "prepay_id";
    static std::optional<nlohmann::json> prepayParams(const nlohmann::json& data,
                                                      const std::string& prepayKey = kPlacedPrepayKey);
    // WeChat's response to the waiting payment.
    void handlePayResp(const services::WeChatResponse& response);
    // The text for a failed payment, from the response of the latest payment.
    std::string errMsg() const;

    std::weak_ptr<ZOPWXPayOrderDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZOPWXPayOrderDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whatever the caller attaches (the order being paid); held until replaced and never read here.
    std::shared_ptr<void> model() const { return model_; }
    void setModel(std::shared_ptr<void> model) { model_ = std::move(model); }
    const std::optional<services::WeChatResponse>& resp() const { return resp_; }
    bool isPending() const { return pending_; }

    // Tests: the nonce and the clock (seconds since 1970) of the next requests; null restores the system's.
    void setNonceSourceForTesting(std::function<std::string()> source) { nonceSource_ = std::move(source); }
    void setClockForTesting(std::function<double()> clock) { clock_ = std::move(clock); }
    // Tests: a payment waits for WeChat's response, as if a request had been sent.
    void awaitForTesting() { pending_ = true; }
    void resetForTesting();

  private:
    ZOPWXPayOrder();
    void fail();

    std::weak_ptr<ZOPWXPayOrderDelegate> delegate_;
    std::shared_ptr<void> model_;
    std::optional<services::WeChatResponse> resp_;
    bool pending_ = false;
    std::function<std::string()> nonceSource_;
    std::function<double()> clock_;
};
