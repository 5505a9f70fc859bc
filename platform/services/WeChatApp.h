#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace core {
class Url;
}

namespace ui {
class ActionSheet;
}

namespace services {

// A WeChat Pay request.
struct WeChatPayRequest {
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    std::string package;
    std::uint32_t timeStamp = 0;
    std::string sign;
};

// A request to sign in with WeChat.
struct WeChatAuthRequest {
    std::string scope;
    std::string state;
};

// A web page sent to a chat (scene 0) or the moments timeline (scene 1).
struct WeChatShareRequest {
    std::string title;
    std::string description;
    std::string thumbnail;  // picture bytes, may be empty
    std::string webpageUrl;
    std::string mediaTagName;
    int scene = 0;
};

// WeChat's answer to a request.
struct WeChatResponse {
    enum class Kind { Pay, Auth, Share };
    static constexpr int kSuccess = 0;
    static constexpr int kCommonError = -1;
    static constexpr int kUserCancelled = -2;
    static constexpr int kAuthDenied = -4;

    Kind kind = Kind::Pay;
    int errCode = 0;
    std::string code;   // authorisation code of a granted sign-in
    std::string state;  // the sign-in request's state, returned as given
};

// The WeChat app as the application meets it through the WeChat client library. Requests open WeChat's
// confirmation sheet over the key window; the user's answer goes back to the application by opening the URL
// "<appId>://<pay|oauth|share>?..." through core::Application, and the application hands that URL to
// handleOpenURL, which turns it into a response. The payment sheet names the amount that WeChat Pay's order
// query (settings "wechatOrderQueryURL") gives for the prepay id, once it answers. Sending fails when the
// application is not registered or WeChat is not installed (settings "wechatInstalled": false). A confirmed
// payment is also notified to the merchant's server at the settings' "wechatNotifyURL", signed with
// "wechatMerchantKey" (see PaymentNotice), before the answer: the application hears of the payment once the
// merchant's server answered the notice, and finds the order paid when it asks its server; a notice the
// server did not take is kept and sent again until it does (PaymentNoticeQueue). WeChat Pay takes no second
// payment of a merchant's trade (the order query's <out_trade_no>) it was paid for, whichever prepay id asks
// for it (PaidTrades): a confirmed payment of one answers kCommonError, once the notice it still owes of the
// first payment went. A confirmed sign-in answers
// with a code for the WeChat account of this device (settings "wechatOpenId") that the merchant's server can
// check with the application's secret
// ("wechatAppSecret"); see authCode. Without them the sign-in is denied. A page sent to a chat or the
// timeline is announced as sent (kSentNotice) to a screen reader. Tests see every request. Main thread only.
class WeChatApp {
  public:
    static constexpr const char* kPayTitle = "微信支付";
    // What WeChat says once a shared page has gone to its chat or timeline.
    static constexpr const char* kSentNotice = "已发送";

    static WeChatApp& shared();

    bool registerApp(const std::string& appId, const std::string& description);
    const std::string& appId() const { return appId_; }
    bool isInstalled() const;

    bool sendPay(const WeChatPayRequest& request);
    bool sendAuth(const WeChatAuthRequest& request);
    // An authorisation code as WeChat issues it for the account: "<nonce>.<openid>.<HMAC-SHA256 of
    // '<nonce>.<openid>' under the application's secret>", 32 and 64 hex digits; empty without an account or
    // secret.
    static std::string authCode(const std::string& openId, const std::string& appSecret);
    bool sendShare(const WeChatShareRequest& request);

    // A URL of the application-id scheme: gives its response to `onResponse` and answers true; any other URL
    // answers false.
    bool handleOpenURL(const core::Url& url,
                       const std::function<void(const WeChatResponse&)>& onResponse) const;

    // Every request sent: {"kind": "pay"|"auth"|"share", ...its fields}.
    const std::vector<nlohmann::json>& requests() const { return requests_; }
    // Tests: forgets the requests, the registration, the trades paid (PaidTrades) and the notices still owed
    // (PaymentNoticeQueue).
    void resetForTesting();

  private:
    // Gives the query of the answer's URL.
    using Reply = std::function<void(const std::string& query)>;
    // What the user's press answers: the query through `reply`, at once or later.
    using Answer = std::function<void(bool confirmed, const Reply& reply)>;

    // A confirmed payment of the merchant's trade `trade` (empty when the order query has not named it):
    // refused when WeChat Pay was paid for the trade before, else taken; `reply` gets the answer's query once
    // the notice of it went.
    static void pay(const std::string& appId, const WeChatPayRequest& request, const std::string& trade,
                    const Reply& reply);
    // Sends a confirmed payment's notice, then runs `then` on the main loop (at once when none can be sent).
    static void notifyMerchant(const std::string& appId, const WeChatPayRequest& request,
                               const std::string& trade, std::function<void()> then);
    // The sheet shown (null when WeChat is not there to show one).
    std::shared_ptr<ui::ActionSheet> present(const std::string& title, const std::string& confirm,
                                             const std::string& path, const Answer& answer);

    std::string appId_;
    std::string description_;
    std::vector<nlohmann::json> requests_;
};

}  // namespace services
