#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace gw {

struct MethodContext;

// The payment providers' notices that an order was paid, as they reach the merchant's notify addresses:
//
// - the wallet POSTs a form (application/x-www-form-urlencoded) to "paynotify/ali" (ordinary orders) or
//   "paynotify/aliGB" (group-buy orders): "notify_id", "out_trade_no" (the order's order_md5), "trade_no",
//   "trade_status" ("TRADE_SUCCESS"), "total_fee" (yuan, two decimals), ..., "sign_type" "RSA" and "sign":
//   RSA-SHA1 over the other pairs sorted by name and joined as "k=v&k=v", Base64, made with the wallet's
//   private key. The merchant answers "success" (or "fail"), checking it with the wallet's public key.
// - WeChat Pay POSTs XML (<xml><name>value</name>...</xml>) to "paynotify/wx": "appid", "mch_id",
//   "nonce_str", "prepay_id" (of the merchant's unified order), "transaction_id", "return_code" and
//   "result_code" ("SUCCESS"), "total_fee" (fen) and "sign": upper-case MD5 of the other pairs sorted by name
//   as "k=v&..." with
//   "&key=<merchant key>" appended. The merchant answers <xml><return_code>SUCCESS|FAIL</return_code>...
//
// The provider sends a notice again, waiting longer each time, until the merchant takes it; the merchant
// takes each once. A notice whose signature does not check, or that names no order or another amount than the
// order's, changes nothing and is refused in the provider's form ("fail", return_code FAIL). One received
// before (the same notify_id or transaction_id) is taken and changes nothing. A new one for an order that no
// longer waits for its payment, closed unpaid or paid already by another payment, is taken and its money paid
// back at once (its "outcome" in payment_notices is "refunded"); the resident is told so in a message of the
// order.
//
// The gateway also stands in for WeChat Pay's own service, which took the unified order: its order query
// (GET "wxpay/orderquery?prepay_id=...") answers <xml><return_code>SUCCESS</return_code><total_fee>...
// with the amount of the prepay id, which the WeChat stand-in names in its notice, and <out_trade_no> with
// the order's number, by which WeChat Pay knows an order it was paid for before under another prepay id.
class PaymentNotices {
  public:
    // The title of the message that tells the resident of money paid back.
    static constexpr const char* refundTitle = "付款已退回";

    // Checks and applies one notice arriving at "paynotify/<path>"; returns the text to answer with.
    static std::string receive(const MethodContext& c, const std::string& path, std::string_view body);
    // WeChat Pay's answer to the order query of a prepay id.
    static std::string wechatOrderQuery(const MethodContext& c, const std::string& prepayId);

    // Parsing and signing, shared with tests that play the providers.
    static std::optional<std::map<std::string, std::string>> parseForm(std::string_view body);
    static std::optional<std::map<std::string, std::string>> parseXml(std::string_view body);
    // "k=v&k=v" of the pairs in name order, without "sign" and "sign_type" and without empty values.
    static std::string signedContent(const std::map<std::string, std::string>& pairs);
    static std::string wechatSign(const std::map<std::string, std::string>& pairs, const std::string& key);
    static bool walletSignatureValid(const std::map<std::string, std::string>& pairs,
                                     const std::string& publicKeyPem);
};

}  // namespace gw
