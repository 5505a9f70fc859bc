/*
 * Takes one WeChat payment at a time from the server's prepay data to the delegate's success or
 * failure call. prepayParams() shapes the data, pay() checks, signs and sends it, and
 * handlePayResp() takes the answer. pending_ marks a payment that waits, and resp_ keeps its
 * response for errMsg(). The delegate must be set before pay(), because a request that cannot be
 * sent reports failure before pay() returns.
 */
#include "app/Manager/ZOPWXPayOrder.h"

#include <cctype>
#include <cmath>
#include <ctime>

#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPMerchantSettings.h"
#include "app/Manager/ZOPResidentRefresh.h"
#include "platform/core/HexDigest.h"
#include "platform/core/Log.h"

namespace {

constexpr std::size_t kNonceBytes = 16;

// Anything but a string counts as missing, and find() on a non-object finds nothing, so pay() ends
// in its own refusal instead of an exception.
std::string textOf(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool isDigit(char c) {
    // std::isdigit is undefined for negative values, which bytes of UTF-8 text can be where char
    // is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

// Walks both strings together, comparing digit runs as numbers and other characters as bytes.
// "item2" sorts before "item10" because its run is shorter, where plain text order would put it
// after.
bool ZOPWXPayOrder::NumericLess::operator()(const std::string& a, const std::string& b) const {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            // Compare the runs by value: strip leading zeros, then the longer run is larger.
            std::size_t si = i;
            std::size_t sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // Stripping leaves at least one digit, so "000" becomes "0". No run is converted to an
            // integer, so its length cannot overflow anything.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            // Runs of equal length order the same as text and as numbers.
            const int order = a.compare(si, ei - si, b, sj, ej - sj);
            if (order != 0) return order < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One string has ended and the other continues, so the shorter remainder sorts first: "pay"
    // before "payid".
    if (i < a.size() || j < b.size()) return a.size() - i < b.size() - j;
    return a < b;  // equal by value ("01" and "1"): keep them apart
}

ZOPWXPayOrder& ZOPWXPayOrder::sharedInstance() {
    static ZOPWXPayOrder payOrder;
    return payOrder;
}

// Runs once, when sharedInstance() builds its static object; resetForTesting() does not repeat the
// registration.
ZOPWXPayOrder::ZOPWXPayOrder() {
    services::WeChatApp::shared().registerApp(ZOPMerchantSettings::weChatAppId(), kDescription);
}

// The map fixes the order, whatever order the caller lists the pairs in: b=2 and a=1 under key K
// are hashed as "a=1&b=2&key=K". Empty values are kept as "k=&".
std::string ZOPWXPayOrder::genSign(const Pairs& pairs, const std::string& merchantKey) {
    std::string text;
    for (const auto& [key, value] : pairs) text += key + "=" + value + "&";
    text += "key=" + merchantKey;
    std::string sign = core::hexDigest(text, "MD5");
    for (auto& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sign;
}

std::optional<nlohmann::json> ZOPWXPayOrder::prepayParams(const nlohmann::json& data,
                                                          const std::string& prepayKey) {
    if (!data.is_object()) return std::nullopt;
    const auto prepay = data.find(prepayKey);
    if (prepay == data.end() || prepay->is_null() ||
        (prepay->is_string() && prepay->get<std::string>().empty()))
        return std::nullopt;
    // Works on a copy, so the caller's answer stays unchanged; without a "wxparam" object it
    // starts empty.
    nlohmann::json params =
        data.contains("wxparam") && data["wxparam"].is_object() ? data["wxparam"] : nlohmann::json::object();
    params["prepay_id"] = *prepay;
    if (data.contains("mch_id")) params["mch_id"] = data["mch_id"];
    return params;
}

void ZOPWXPayOrder::pay(const nlohmann::json& params) {
    // An earlier payment's response must not explain this one's failure.
    resp_.reset();
    pending_ = false;
    const std::string partnerId = textOf(params, "mch_id");
    const std::string prepayId = textOf(params, "prepay_id");
    const std::string appId = ZOPMerchantSettings::weChatAppId();
    const std::string merchantKey = ZOPMerchantSettings::weChatMerchantKey();
    const std::string nonce = nonceSource_ ? nonceSource_() : core::randomHex(kNonceBytes);
    // Checked before anything is built, so a request with an empty field is neither signed nor
    // sent.
    if (partnerId.empty() || prepayId.empty() || appId.empty() || merchantKey.empty() || nonce.empty()) {
        QV_LOG_WARN("a WeChat Pay request lacks its prepay data, the merchant's values or a nonce; not sent");
        fail();
        return;
    }
    const double now = clock_ ? clock_() : static_cast<double>(std::time(nullptr));
    services::WeChatPayRequest request;
    request.partnerId = partnerId;
    request.prepayId = prepayId;
    request.nonceStr = nonce;
    request.package = kPackage;
    // Drops the fraction, so 1700000000.9 becomes 1700000000. The signature below uses this same
    // stored number, since the signed and the sent time must match.
    request.timeStamp = static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(now)));
    request.sign = genSign({{"appid", appId},
                            {"noncestr", request.nonceStr},
                            {"package", request.package},
                            {"partnerid", request.partnerId},
                            {"prepayid", request.prepayId},
                            {"timestamp", std::to_string(request.timeStamp)}},
                           merchantKey);
    // Set before sending, because handlePayResp() ignores a response that comes while this is
    // false.
    pending_ = true;
    if (!services::WeChatApp::shared().sendPay(request)) {
        pending_ = false;
        fail();
    }
}

void ZOPWXPayOrder::handlePayResp(const services::WeChatResponse& response) {
    if (!pending_) {
        QV_LOG_WARN("a WeChat Pay response arrived while no WeChat payment waited; ignored");
        return;
    }
    // Cleared before the delegate is called, so a repeated response is ignored and the delegate
    // may start another payment from its callback.
    pending_ = false;
    resp_ = response;
    const bool paid = response.errCode == services::WeChatResponse::kSuccess;
    // Whoever asked for it, a paid order changes the resident's state, even when its screen is gone.
    if (paid) ZOPResidentRefresh::afterPayment();
    // The locked pointer keeps the delegate alive during the call; if it is already gone, the
    // response is still stored.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    if (paid) {
        delegate->wxpaySuccess(*this);
    } else {
        delegate->wxpayFailed(*this);
    }
}

std::string ZOPWXPayOrder::errMsg() const {
    // pay() empties resp_, so a request that was refused or not taken ends up with this text.
    if (!resp_) return kNotInstalledText;
    if (resp_->errCode == services::WeChatResponse::kUserCancelled) return kCancelledText;
    return texts::payFailed;
}

void ZOPWXPayOrder::fail() {
    if (auto delegate = delegate_.lock()) delegate->wxpayFailed(*this);
}

// Drops the test nonce and clock too, so the next request uses the system's again.
void ZOPWXPayOrder::resetForTesting() {
    delegate_.reset();
    model_.reset();
    resp_.reset();
    pending_ = false;
    nonceSource_ = nullptr;
    clock_ = nullptr;
}
