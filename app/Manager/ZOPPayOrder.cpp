/*
 * Runs one wallet payment at a time, from signing to the delegate. payOrder signs and records the
 * trade number in pending_; the callback and the link both end in paymentResultDic, which matches
 * the answer against it and passes it to paymentResult. An order refused before the wallet starts
 * goes straight to paymentResult, so the delegate hears of it during the payOrder call.
 */
#include "app/Manager/ZOPPayOrder.h"

#include "app/Foundation/RsaSha1Signature.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPMerchantSettings.h"
#include "app/Manager/ZOPResidentRefresh.h"
#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"
#include "platform/services/WalletApp.h"

ZOPPayOrder& ZOPPayOrder::sharedInstance() {
    static ZOPPayOrder payOrder;
    return payOrder;
}

std::optional<std::string> ZOPPayOrder::signedOrderString(const Order& order,
                                                          const std::string& privateKeyPem) {
    const std::string content = order.description();
    // The signature covers the unescaped content. Base64 can hold +, / and =, which are escaped
    // afterwards: "a+b=" becomes "a%2Bb%3D".
    const auto signature = RsaSha1Signature::sign(content, privateKeyPem);
    if (!signature) return std::nullopt;
    return content + "&sign=\"" + core::percentEncode(*signature, core::UrlCharset::Unreserved) +
           "\"&sign_type=\"RSA\"";
}

void ZOPPayOrder::payOrder(std::shared_ptr<Order> order) {
    order_ = std::move(order);
    // Dropped before any check, so a refused order does not leave the previous one waiting.
    pending_.reset();
    if (!order_ || order_->hasQuotedValue()) {
        QV_LOG_WARN("a wallet order with a double quote in a value is not signed");
        paymentResult(std::nullopt);
        return;
    }
    const auto key = ZOPMerchantSettings::walletPrivateKeyPem();
    const auto signedString = key ? signedOrderString(*order_, *key) : std::nullopt;
    if (!signedString) {
        QV_LOG_WARN("the wallet order could not be signed; the wallet is not started");
        paymentResult(std::nullopt);
        return;
    }
    // Set before the wallet starts, so an answer given during that call is already expected.
    pending_ = order_->tradeNO.value_or("");
    services::WalletApp::shared().payOrder(*signedString, kScheme, [](const nlohmann::json& result) {
        sharedInstance().paymentResultDic(result);
    });
}

bool ZOPPayOrder::paymentResultStr(const std::optional<std::string>& text) {
    nlohmann::json memo;
    if (text) {
        // With exceptions off, malformed text gives a discarded value, which is no object; memo
        // then stays null and a waiting payment ends as failed.
        const auto answer = nlohmann::json::parse(*text, nullptr, false);
        if (answer.is_object()) {
            if (const auto it = answer.find("memo"); it != answer.end() && it->is_object()) memo = *it;
        }
    }
    return paymentResultDic(memo);
}

bool ZOPPayOrder::paymentResultDic(const nlohmann::json& dictionary) {
    if (!pending_) {
        QV_LOG_WARN("a wallet answer arrived while no wallet payment waited; ignored");
        return false;
    }
    std::optional<AlixPayResult> result;
    if (dictionary.is_object()) result = AlixPayResult::fromJson(dictionary);
    // While "A1" waits, an answer for "B2" leaves it waiting; an answer without a trade number is
    // accepted.
    if (result && !result->tradeNo().empty() && result->tradeNo() != *pending_) {
        QV_LOG_WARN("a wallet answer for another order; ignored");
        return false;
    }
    // Cleared before the delegate runs, so a payment it starts from its callback stays pending,
    // and a second answer by the other route is ignored.
    pending_.reset();
    paymentResult(result);
    return true;
}

void ZOPPayOrder::paymentResult(const std::optional<AlixPayResult>& result) {
    result_ = result;
    const bool paid = result_ && result_->isPaid();
    // Whoever asked for it, a paid order changes the resident's state, even when its screen is gone.
    if (paid) ZOPResidentRefresh::afterPayment();
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (paid) {
        delegate->paySuccess(*this);
    } else {
        delegate->payFailed(*this);
    }
}

void ZOPPayOrder::resetForTesting() {
    delegate_.reset();
    model_.reset();
    order_.reset();
    result_.reset();
    pending_.reset();
}

std::string ZOPPayOrder::failureText() const {
    const std::string memo = result_ ? result_->memo() : std::string();
    return memo.empty() ? texts::payFailed : memo;
}
