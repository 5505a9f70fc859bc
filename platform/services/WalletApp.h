#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

// The wallet app as the application meets it through the wallet's client library. Paying hands over a signed
// order string ("key=\"value\"&...&sign=\"...\"&sign_type=\"RSA\""); the wallet checks the signature with the
// merchant's public key (a PEM file named in the settings, "walletPublicKeyFile"), shows its confirmation
// sheet over the key window and answers like the real wallet: by opening the application's URL
// "<scheme>://safepay/?<JSON>" (through core::Application) when the application handles its scheme, else
// through the callback. The answer is {"memo": {"ResultStatus", "memo", "result"}} in the URL and the inner
// object in the callback. Status 9000 is paid, 6001 cancelled, 4000 refused (bad order or signature), 5000
// refused as paid already: the wallet takes no second payment of a trade ("out_trade_no") it was paid for
// (PaidTrades), and answers so at once, without its sheet, once the notice it still owes of that payment
// went. A paid order is also notified to the merchant's server at the order's "notify_url", as a form signed
// with the wallet's private key (a PEM file named in the settings, "walletNoticeKeyFile"; see PaymentNotice),
// before the answer: the application hears of the payment once the merchant's server answered the notice. A
// notice the server did not take is kept and sent again until it does (PaymentNoticeQueue). Main thread only.
class WalletApp {
  public:
    static constexpr const char* kPaid = "9000";
    static constexpr const char* kCancelled = "6001";
    static constexpr const char* kFailed = "4000";
    static constexpr const char* kAlreadyPaid = "5000";

    using Callback = std::function<void(const nlohmann::json& result)>;

    struct Payment {
        std::string orderString;
        std::string scheme;
        std::map<std::string, std::string> fields;  // the order's pairs, sign included
        std::string status;                         // empty while the sheet is open
    };

    static WalletApp& shared();

    void payOrder(const std::string& orderString, const std::string& scheme, Callback callback);

    // The order's key="value" pairs; nothing when the text is not in that form.
    static std::optional<std::map<std::string, std::string>> parseOrder(const std::string& orderString);
    // Whether the order's signature is the merchant's (RSA-SHA1 over the text before "&sign=").
    static bool verifySignature(const std::string& orderString, const std::string& publicKeyPem);

    const std::vector<Payment>& payments() const { return payments_; }
    // Tests: forgets the payments, the trades paid (PaidTrades) and the notices still owed
    // (PaymentNoticeQueue).
    void resetForTesting();

  private:
    // Answers the payment with `asked`, which a second payment of a trade paid meanwhile turns into
    // kAlreadyPaid.
    void finish(std::size_t index, const std::string& asked, Callback callback);
    // Sends the paid order's notice, then runs `then` on the main loop (at once when none can be sent).
    void notifyMerchant(const Payment& payment, std::function<void()> then);

    std::vector<Payment> payments_;
};

}  // namespace services
