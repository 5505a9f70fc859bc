#pragma once

#include <functional>
#include <map>
#include <string>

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
    // WeChat Pay's notice of a paid prepay id for `totalFee` fen; empty without a merchant key.
    static std::string wechatXml(const std::string& appId, const std::string& partnerId,
                                 const std::string& prepayId, const std::string& totalFee,
                                 const std::string& merchantKey);
    // The amount in fen of a SUCCESS answer to WeChat Pay's order query (<total_fee>), or empty.
    static std::string wechatQueriedFee(const std::string& answer);
    // "k=v&..." of the pairs in name order, leaving out "sign", "sign_type" and empty values.
    static std::string signedContent(const std::map<std::string, std::string>& pairs);

    // Runs on the main loop once a notice was answered: `taken` when the merchant's server took it.
    using Answered = std::function<void(bool taken)>;

    // POSTs a notice to `url` on the main loop's HTTP client; `answered` learns whether the merchant took it.
    static void send(const std::string& url, std::string body, const std::string& contentType,
                     Answered answered);
    // Asks WeChat Pay's order query (`queryUrl`) for the amount of a prepay id: `done` gets it in fen, or
    // empty when the query failed or named none.
    static void queryWeChatFee(const std::string& queryUrl, const std::string& prepayId,
                               std::function<void(const std::string& fee)> done);
    // "12.50" for 1250 fen.
    static std::string yuanOfFen(const std::string& fee);
    // WeChat Pay's side once the payer confirmed: asks its order query (`queryUrl`) what the prepay id is
    // for, then POSTs the signed notice of that amount to `notifyUrl`; `answered` learns whether the merchant
    // took it (not taken when the query named no amount and no notice went out).
    static void sendWeChat(const std::string& queryUrl, const std::string& notifyUrl,
                           const std::string& appId, const std::string& partnerId,
                           const std::string& prepayId, const std::string& merchantKey, Answered answered);
};

}  // namespace services
