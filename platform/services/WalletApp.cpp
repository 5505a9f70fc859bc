/*
 * Plays the part of a wallet that pays signed orders. `payOrder` records the order, checks its
 * signature and whether it was paid before, and then lets the user confirm or cancel on a sheet.
 * Each outcome goes through `finish`, which settles a payment once and builds the answer for the
 * application. For a paid order that answer waits for the merchant notice; otherwise it is posted
 * or follows a resend of the earlier notice. Paid trades and pending notices live in shared stores
 * outside this object, so they count across payments.
 */
#include "platform/services/WalletApp.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "platform/core/Application.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/PaidTrades.h"
#include "platform/services/PaymentNotice.h"
#include "platform/services/PaymentNoticeQueue.h"
#include "platform/ui/feedback/ActionSheet.h"

namespace services {

namespace {

// Returns an empty string for malformed input. For "QUI=" the decoder reports 3 bytes; the one
// padding sign takes off 1, which leaves "AB".
std::string base64Decode(const std::string& text) {
    std::string out(3 * text.size() / 4 + 3, '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (size < 0) return "";
    std::size_t length = static_cast<std::size_t>(size);
    // EVP_DecodeBlock counts the padding as data.
    if (text.size() >= 1 && text[text.size() - 1] == '=') --length;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --length;
    out.resize(length);
    return out;
}

// Gives an empty string when the order names no trade.
std::string tradeOf(const WalletApp::Payment& payment) {
    const auto trade = payment.fields.find("out_trade_no");
    return trade == payment.fields.end() ? std::string() : trade->second;
}

// Any status not named here gets the failure text.
std::string statusMemo(const std::string& status) {
    if (status == WalletApp::kPaid) return "";
    if (status == WalletApp::kCancelled) return "用户中途取消";
    if (status == WalletApp::kAlreadyPaid) return "订单已支付，请勿重复付款";
    return "订单支付失败";
}

}  // namespace

// `then` runs in every case, because the application's answer hangs on it: it is posted when no
// notice can be made, and otherwise called when the queue reports back, whether the merchant took
// the notice or not.
void WalletApp::notifyMerchant(const Payment& payment, std::function<void()> then) {
    // The wallet tells the merchant's server at the order's notify address, signed with the wallet's key.
    const auto url = payment.fields.find("notify_url");
    const std::string keyFile = core::Settings::shared().string("walletNoticeKeyFile");
    const auto key = keyFile.empty() ? std::nullopt : core::AtomicFile::read(keyFile);
    if (url == payment.fields.end() || url->second.empty() || !key) {
        QV_LOG_WARN("the wallet has no notify address or no key to sign its notice with");
        core::RunLoop::main().post(std::move(then));
        return;
    }
    const std::string form = PaymentNotice::walletForm(payment.fields, *key);
    if (form.empty()) {
        QV_LOG_WARN("the wallet could not sign its payment notice");
        core::RunLoop::main().post(std::move(then));
        return;
    }
    // Kept until the merchant's server takes it, and sent again till then.
    PaymentNoticeQueue::shared().add({{"url", url->second},
                                      {"contentType", "application/x-www-form-urlencoded; charset=utf-8"},
                                      {"body", form},
                                      {"service", PaidTrades::kWallet},
                                      {"trade", tradeOf(payment)}},
                                     [then = std::move(then)](bool) { then(); });
}

WalletApp& WalletApp::shared() {
    static WalletApp wallet;
    return wallet;
}

// Reads pairs of the form key="value" joined by "&". In a="1"&b="2" the first value lies between
// the quotes at 2 and 4, and the next key starts at 6. A value may be empty but cannot hold a
// quote, since the next quote ends it. A repeated key keeps its last value, and one "&" at the end
// is accepted.
std::optional<std::map<std::string, std::string>> WalletApp::parseOrder(const std::string& orderString) {
    std::map<std::string, std::string> fields;
    std::size_t at = 0;
    while (at < orderString.size()) {
        const auto equals = orderString.find("=\"", at);
        if (equals == std::string::npos) return std::nullopt;
        const std::string key = orderString.substr(at, equals - at);
        const auto close = orderString.find('"', equals + 2);
        if (key.empty() || close == std::string::npos) return std::nullopt;
        fields[key] = orderString.substr(equals + 2, close - equals - 2);
        at = close + 1;
        if (at < orderString.size()) {
            if (orderString[at] != '&') return std::nullopt;
            ++at;
        }
    }
    if (fields.empty()) return std::nullopt;
    return fields;
}

bool WalletApp::verifySignature(const std::string& orderString, const std::string& publicKeyPem) {
    // The signature covers the raw text ahead of this mark, so the position is needed as well as
    // the parsed fields; rebuilding the text from the sorted map could change the order of the
    // pairs.
    const auto signAt = orderString.find("&sign=\"");
    const auto fields = parseOrder(orderString);
    if (signAt == std::string::npos || !fields || !fields->count("sign") || !fields->count("sign_type") ||
        fields->at("sign_type") != "RSA") {
        return false;
    }
    // The value is Base64 inside percent encoding, so it has to be unwrapped in this order: "%3D"
    // must become "=" before the Base64 step.
    const auto decoded = core::percentDecode(fields->at("sign"));
    if (!decoded) return false;
    const std::string signature = base64Decode(*decoded);
    const std::string content = orderString.substr(0, signAt);

    // The BIO reads straight from the string without copying it, so the string must stay alive
    // until the BIO is freed.
    BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key) return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // OpenSSL reports a mismatch as 0 and other errors possibly as negative numbers, so only
    // exactly 1 counts as valid.
    const bool valid =
        context && EVP_DigestVerifyInit(context, nullptr, EVP_sha1(), nullptr, key) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(content.data()), content.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return valid;
}

void WalletApp::payOrder(const std::string& orderString, const std::string& scheme, Callback callback) {
    // An order that cannot be parsed is still recorded, with no fields; the signature check below
    // then fails it.
    Payment payment{orderString, scheme,
                    parseOrder(orderString).value_or(std::map<std::string, std::string>{}), ""};
    payments_.push_back(payment);
    // The button blocks keep an index, not a reference: a later order can make the vector move its
    // elements while this sheet is open.
    const std::size_t index = payments_.size() - 1;

    const std::string keyFile = core::Settings::shared().string("walletPublicKeyFile");
    const auto key = keyFile.empty() ? std::nullopt : core::AtomicFile::read(keyFile);
    // Without a readable public key every order is refused, just like one with a bad signature.
    if (!key || !verifySignature(orderString, *key)) {
        QV_LOG_WARN("wallet refused an order whose signature it could not verify");
        finish(index, kFailed, std::move(callback));
        return;
    }

    if (PaidTrades::shared().has(PaidTrades::kWallet, tradeOf(payments_[index]))) {
        QV_LOG_INFO("the wallet refused to pay again an order it was paid for");
        finish(index, kAlreadyPaid, std::move(callback));
        return;
    }
    const auto& fields = payments_[index].fields;
    const auto field = [&](const char* name) { return fields.count(name) ? fields.at(name) : std::string(); };
    auto sheet = std::make_shared<ui::ActionSheet>("支付宝\n" + field("subject") + "\n¥" + field("total_fee"),
                                                   "取消", "", std::vector<std::string>{"确认付款"});
    // Both buttons need the callback, and moving it into one block would leave the other without
    // it.
    auto shared = std::make_shared<Callback>(std::move(callback));
    sheet->setButtonBlock(0, [this, index, shared] { finish(index, kPaid, *shared); });
    sheet->showInView(nullptr);
    // The cancel button exists once the sheet is shown.
    sheet->setButtonBlock(sheet->cancelButtonIndex(),
                          [this, index, shared] { finish(index, kCancelled, *shared); });
}

void WalletApp::finish(std::size_t index, const std::string& asked, Callback callback) {
    Payment& payment = payments_[index];
    // An empty status means the payment is still open. A second call for a settled payment does
    // nothing, and its callback is not called.
    if (!payment.status.empty()) return;
    // Another sheet of the same order may have been confirmed meanwhile.
    const std::string trade = tradeOf(payment);
    // With two sheets open for one trade, the first confirmation records the trade and the second
    // ends as already paid instead of paying twice.
    const bool again = asked == kPaid && PaidTrades::shared().has(PaidTrades::kWallet, trade);
    const std::string status = again ? kAlreadyPaid : asked;
    payment.status = status;
    const nlohmann::json result = {
        {"ResultStatus", status},
        {"memo", statusMemo(status)},
        {"result", status == kPaid ? payment.orderString + "&success=\"true\"" : ""}};
    // The whole JSON text is percent-encoded, so that its quotes, braces and "&" signs survive as
    // the query of the URL.
    const std::string url =
        payment.scheme + "://safepay/?" +
        core::percentEncode(nlohmann::json{{"memo", result}}.dump(), core::UrlCharset::Unreserved);
    // Runs after this method has returned, so it owns copies and refers neither to `payment` nor
    // to this object. The callback is only the fallback for a scheme that cannot be opened.
    auto answer = [url, result, callback = std::move(callback)] {
        if (core::Application::shared().canOpenURL(url)) {
            core::Application::shared().openURL(url);
        } else if (callback) {
            callback(result);
        }
    };
    // A paid order goes back to the application once the merchant's server answered its notice, so that the
    // order the application then asks its server about is paid there. A notice the merchant did not take
    // changes nothing in the answer: the payer has paid.
    if (status == kPaid) {
        // Recorded before the notice goes out, so that a confirmation made while the merchant is
        // still being told already finds the trade paid.
        PaidTrades::shared().add(PaidTrades::kWallet, trade);
        notifyMerchant(payment, std::move(answer));
    } else if (status == kAlreadyPaid) {
        // The payment the merchant has not heard of yet is told now.
        PaymentNoticeQueue::shared().sendNow(PaidTrades::kWallet, trade, std::move(answer));
    } else {
        // Posted, so the callback does not run inside `payOrder` or a button's block.
        core::RunLoop::main().post(std::move(answer));
    }
}

// The shared stores are cleared as well; otherwise a trade paid in one test would be refused as
// already paid in the next.
void WalletApp::resetForTesting() {
    payments_.clear();
    PaidTrades::shared().resetForTesting();
    PaymentNoticeQueue::shared().resetForTesting();
}

}  // namespace services
