#pragma once

#include <memory>
#include <optional>
#include <string>

// An order to pay in the wallet. Its description is the order string the wallet signs and shows: the set
// fields as key="value" pairs in a fixed order, joined by "&". The constructor fills the merchant's values
// from the settings and the service's fixed ones; the caller fills the trade number, names and amount.
class Order {
  public:
    static constexpr const char* kService = "mobile.securitypay.pay";
    static constexpr const char* kPaymentType = "1";
    static constexpr const char* kInputCharset = "utf-8";
    static constexpr const char* kItBPay = "15m";

    Order();

    std::optional<std::string> partner;             // "partner"
    std::optional<std::string> seller;              // "seller_id"
    std::optional<std::string> tradeNO;             // "out_trade_no": the order's order_md5
    std::optional<std::string> productName;         // "subject"
    std::optional<std::string> productDescription;  // "body"
    std::optional<std::string> amount;              // "total_fee": yuan with two decimals
    std::optional<std::string> notifyURL;           // "notify_url"
    std::optional<std::string> service;             // "service"
    std::optional<std::string> paymentType;         // "payment_type"
    std::optional<std::string> inputCharset;        // "_input_charset"
    std::optional<std::string> itBPay;              // "it_b_pay"
    std::optional<std::string> showUrl;             // "show_url"
    std::optional<std::string> rsaDate;             // "sign_date"
    std::optional<std::string> appID;               // "app_id"

    // The order string; a field that is not set leaves no trace.
    std::string description() const;
    // Whether a set value holds a double quote, which would end its value early and add pairs of its own.
    bool hasQuotedValue() const;
    // The short order number: characters 8 to 23 of a 32-character trade number, in upper case; any other
    // text unchanged.
    static std::string shortTradeNumber(const std::string& tradeNo);
    // "Quilvane订单:" and the short order number.
    static std::string productNameForOrderMd5(const std::string& orderMd5);
    // A new order of the merchant's defaults for the placed order of `orderMd5`: its trade number, its
    // product name and description, and the amount ("%.2f" yuan).
    static std::shared_ptr<Order> forOrderMd5(const std::string& orderMd5, const std::string& amount);

  private:
    template <class Visit>
    void eachField(Visit&& visit) const;
};
