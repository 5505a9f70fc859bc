/*
 * Passes each payment answer to its installed receiver, or drops it with a logged warning; a
 * wallet result must also find a payment pending, while a WeChat response is passed on without
 * such a check.
 */
#include "app/Shared/ZOPPaymentResults.h"

#include "platform/core/Log.h"

ZOPPaymentResults& ZOPPaymentResults::shared() {
    static ZOPPaymentResults instance;
    return instance;
}

bool ZOPPaymentResults::deliverWalletResult(const std::string& resultText) {
    if (!walletPending_) {
        QV_LOG_WARN("a wallet result arrived while no wallet payment was pending; ignored");
        return false;
    }
    // Cleared before the receiver runs, so a payment started from inside it stays pending, and
    // cleared even when the result is dropped.
    walletPending_ = false;
    if (walletReceiver_) {
        walletReceiver_(resultText);
    } else {
        QV_LOG_WARN("no wallet result receiver installed; the result is dropped");
    }
    return true;
}

void ZOPPaymentResults::deliverWeChatPay(const services::WeChatResponse& response) {
    if (!weChatPayReceiver_) {
        QV_LOG_WARN("no WeChat Pay receiver installed; the response is dropped");
        return;
    }
    weChatPayReceiver_(response);
}

void ZOPPaymentResults::resetForTesting() {
    walletReceiver_ = nullptr;
    weChatPayReceiver_ = nullptr;
    walletPending_ = false;
}
