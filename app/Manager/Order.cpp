#include "app/Manager/Order.h"

#include <cctype>

#include "app/Manager/ZOPMerchantSettings.h"

namespace {

constexpr const char* kProductNamePrefix = "Quilvane订单:";
constexpr std::size_t kShortNumberStart = 8;
constexpr std::size_t kShortNumberLength = 16;
constexpr std::size_t kTradeNumberLength = 32;

std::optional<std::string> nonEmpty(std::string value) {
    if (value.empty()) return std::nullopt;
    return value;
}

}  // namespace

Order::Order()
    : partner(nonEmpty(ZOPMerchantSettings::walletPartner())),
      seller(nonEmpty(ZOPMerchantSettings::walletSeller())),
      notifyURL(nonEmpty(ZOPMerchantSettings::walletNotifyURL())),
      service(kService),
      paymentType(kPaymentType),
      inputCharset(kInputCharset),
      itBPay(kItBPay),
      showUrl(nonEmpty(ZOPMerchantSettings::walletShowURL())) {}

template <class Visit>
void Order::eachField(Visit&& visit) const {
    visit("partner", partner);
    visit("seller_id", seller);
    visit("out_trade_no", tradeNO);
    visit("subject", productName);
    visit("body", productDescription);
    visit("total_fee", amount);
    visit("notify_url", notifyURL);
    visit("service", service);
    visit("payment_type", paymentType);
    visit("_input_charset", inputCharset);
    visit("it_b_pay", itBPay);
    visit("show_url", showUrl);
    visit("sign_date", rsaDate);
    visit("app_id", appID);
}

std::string Order::description() const {
    std::string text;
    eachField([&](const char* key, const std::optional<std::string>& value) {
        if (!value) return;
        if (key != std::string_view("partner")) text += '&';
        text += key;
        text += "=\"";
        text += *value;
        text += '"';
    });
    return text;
}

bool Order::hasQuotedValue() const {
    bool quoted = false;
    eachField([&](const char*, const std::optional<std::string>& value) {
        if (value && value->find('"') != std::string::npos) quoted = true;
    });
    return quoted;
}

std::string Order::shortTradeNumber(const std::string& tradeNo) {
    if (tradeNo.size() != kTradeNumberLength) return tradeNo;
    std::string number = tradeNo.substr(kShortNumberStart, kShortNumberLength);
    for (auto& c : number) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return number;
}

std::string Order::productNameForOrderMd5(const std::string& orderMd5) {
    return kProductNamePrefix + shortTradeNumber(orderMd5);
}

std::shared_ptr<Order> Order::forOrderMd5(const std::string& orderMd5, const std::string& amount) {
    auto order = std::make_shared<Order>();
    order->tradeNO = orderMd5;
    order->productName = productNameForOrderMd5(orderMd5);
    order->productDescription = order->productName;
    order->amount = amount;
    return order;
}
