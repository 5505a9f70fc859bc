#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

// What a payment provider sends the merchant's notify address once the payer confirmed: the wallet a form
// signed with the wallet's own RSA private key (RSA-SHA1 over the pairs sorted by name, "k=v&k=v", Base64),
// WeChat Pay an XML document signed with the merchant key (upper-case MD5 of the sorted pairs and
// "&key=<merchant key>"). The merchant's server checks the signature before it marks the order paid.
class PaymentNotice {
  public:
    // The wallet's notice of a paid order, from the order's own pairs ("out_trade_no", "total_fee",
    // "subject"); empty when the key is not a usable PEM private key.
    static std::string walletForm(const std::map<std::string, std::string>& order,
                                  const std::string& privateKeyPem);
    // WeChat Pay's notice of a paid prepay id for `totalFee` fen, under WeChat's own ids of the notice and of
    // the payment; empty without a merchant key.
    static std::string wechatXml(const std::string& appId, const std::string& partnerId,
                                 const std::string& prepayId, const std::string& totalFee,
                                 const std::string& merchantKey, const std::string& nonce,
                                 const std::string& transactionId);
    // What WeChat Pay's order query names of a prepay id: the amount in fen (<total_fee>) and the merchant's
    // trade number (<out_trade_no>), each empty when a SUCCESS answer did not name it; `answered` when the
    // query had an answer at all.
    struct WeChatOrder {
        std::string fee;
        std::string trade;
        bool answered = false;
    };
    static WeChatOrder wechatQueried(const std::string& answer);
    // "k=v&..." of the pairs in name order, leaving out "sign", "sign_type" and empty values.
    static std::string signedContent(const std::map<std::string, std::string>& pairs);

    // How a sending of a notice went: the merchant's server took it, answered without taking it, or gave no
    // answer (it could not be reached).
    enum class Outcome { Taken, Refused, Unanswered };
    // Runs on the main loop once a notice was answered, or found no answer.
    using Answered = std::function<void(Outcome outcome)>;

    // Whether the merchant's answer to a notice of `contentType` takes it: "success" to the wallet's form,
    // <return_code>SUCCESS</return_code> to WeChat Pay's XML. Anything else is sent again.
    static bool acknowledged(const std::string& contentType, const std::string& answer);
    // POSTs a notice to `url`; `answered` learns how it went. The notice does not wait for sendings owed to
    // the merchant's server (net::OwedSendings): it is one of them.
    static void send(const std::string& url, std::string body, const std::string& contentType,
                     Answered answered);
    // What WeChat Pay keeps of a paid prepay id until its notice is made (see prepare): its order query, the
    // ids of the merchant and of the prepay, and its own ids of the notice and of the payment, made now.
    static nlohmann::json wechatNotice(const std::string& queryUrl, const std::string& notifyUrl,
                                       const std::string& appId, const std::string& partnerId,
                                       const std::string& prepayId);
    // The body to send of a kept notice (PaymentNoticeQueue): its "body", or for WeChat Pay the XML signed
    // with the merchant key (settings "wechatMerchantKey") once the order query named the amount; `done`
    // gets it, or empty when it cannot be made yet, with whether the servers asked for it answered.
    static void prepare(const nlohmann::json& notice,
                        std::function<void(const std::string& body, bool answered)> done);
    // Asks WeChat Pay's order query (`queryUrl`) what a prepay id was ordered for (see wechatQueried).
    static void queryWeChatOrder(const std::string& queryUrl, const std::string& prepayId,
                                 std::function<void(const WeChatOrder& order)> done);
    // "12.50" for 1250 fen.
    static std::string yuanOfFen(const std::string& fee);
};

}  // namespace services
