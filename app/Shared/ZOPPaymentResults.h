#pragma once

#include <functional>
#include <string>

#include "platform/services/WeChatApp.h"

// Where the payment apps' answers go. The payment hand-overs install their receivers and say when an order
// went to the wallet; the application callbacks deliver what comes back through links and WeChat's response
// callback. Main thread only.
class ZOPPaymentResults {
  public:
    // The wallet's result: the percent-decoded query of its "safepay" link (a JSON text).
    using WalletReceiver = std::function<void(const std::string& resultText)>;
    using WeChatPayReceiver = std::function<void(const services::WeChatResponse& response)>;

    static ZOPPaymentResults& shared();

    void setWalletReceiver(WalletReceiver receiver) { walletReceiver_ = std::move(receiver); }
    void setWeChatPayReceiver(WeChatPayReceiver receiver) { weChatPayReceiver_ = std::move(receiver); }

    // The wallet hand-over handed an order to the wallet; its result link is awaited.
    void walletPaymentStarted() { walletPending_ = true; }
    bool isWalletPaymentPending() const { return walletPending_; }

    // A wallet result link came in. Any application may open our links, so a result is taken only while this
    // process awaits one: then it goes to the wallet receiver and the payment is no longer pending. Returns
    // whether it was taken.
    bool deliverWalletResult(const std::string& resultText);
    void deliverWeChatPay(const services::WeChatResponse& response);

    // Tests: no receivers, nothing pending.
    void resetForTesting();

  private:
    WalletReceiver walletReceiver_;
    WeChatPayReceiver weChatPayReceiver_;
    bool walletPending_ = false;
};
