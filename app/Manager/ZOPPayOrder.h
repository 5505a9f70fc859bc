#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/AlixPayResult.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPPayOrderDelegate.h"

// Hands an order to the wallet: signs its order string with the merchant's key (RSA-SHA1, Base64,
// percent-escaped), starts the wallet and tells the delegate whether the order was paid. The wallet answers
// through its callback or, having switched apps, through the application's "safepay" link; an answer is
// taken only while a payment waits for it and, when it names a trade number, only for that order. Main thread
// only.
class ZOPPayOrder {
  public:
    static constexpr const char* kScheme = "quilvane";

    static ZOPPayOrder& sharedInstance();

    // Signs and hands over; the outcome reaches the delegate later. An order that cannot be signed (no
    // readable key, or a value holding a double quote) is not started: payFailed at once.
    void payOrder(std::shared_ptr<Order> order);
    // The answer that came back by link: the "safepay" link's decoded query (a JSON text; nothing when the
    // link had none). Returns whether a waiting payment took it.
    bool paymentResultStr(const std::optional<std::string>& text);
    // The answer as the wallet's callback gives it (null when it could not be read). Returns whether a
    // waiting payment took it.
    bool paymentResultDic(const nlohmann::json& dictionary);
    // Stores the result and tells the delegate.
    void paymentResult(const std::optional<AlixPayResult>& result);

    // The signed order string: the order string, &sign="<escaped signature>"&sign_type="RSA"; nothing when
    // signing fails.
    static std::optional<std::string> signedOrderString(const Order& order, const std::string& privateKeyPem);

    std::weak_ptr<ZOPPayOrderDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZOPPayOrderDelegate> delegate) { delegate_ = std::move(delegate); }
    // Whatever the caller attaches (the order being paid); held weakly and never read here.
    std::weak_ptr<void> model() const { return model_; }
    void setModel(std::weak_ptr<void> model) { model_ = std::move(model); }
    std::shared_ptr<Order> order() const { return order_; }
    const std::optional<AlixPayResult>& result() const { return result_; }
    // What a failed payment tells the resident: the wallet's memo, else texts::payFailed.
    std::string failureText() const;
    // Whether a payment waits for the wallet's answer.
    bool isPending() const { return pending_.has_value(); }

    // Tests: a payment of the trade number waits for its answer, as if the wallet had been started.
    void awaitForTesting(const std::string& tradeNo) { pending_ = tradeNo; }
    void resetForTesting();

  private:
    std::weak_ptr<ZOPPayOrderDelegate> delegate_;
    std::weak_ptr<void> model_;
    std::shared_ptr<Order> order_;
    std::optional<AlixPayResult> result_;
    std::optional<std::string> pending_;  // the trade number awaiting its answer
};
