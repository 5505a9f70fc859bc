#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPPayOrderDelegate.h"
#include "app/Manager/ZOPWXPayOrderDelegate.h"
#include "app/Shared/ZOPOrderFormPaymentDelegate.h"

namespace ui {
class NavigationController;
}

// The payment of an order placed from an order form (the shop's order confirmation, the group-buy order
// form): the pay method chosen on the form (0 the wallet, 1 WeChat Pay), the placing call's answer, the
// hand-over of the placed order to the wallet or to WeChat Pay, and what the resident is told of the result.
// The form owns it and is its delegate; while a payment waits it is the payment apps' delegate, so a result
// that comes after the form has gone is dropped.
class ZOPOrderFormPayment : public ZOPPayOrderDelegate,
                            public ZOPWXPayOrderDelegate,
                            public std::enable_shared_from_this<ZOPOrderFormPayment> {
  public:
    // Screens under this height wait longer before the next screen opens after leaving the form.
    static constexpr double kSmallScreenHeight = 568.0;
    static constexpr double kSmallScreenDelay = 2.0;
    static constexpr double kDelay = 0.8;

    std::weak_ptr<ZOPOrderFormPaymentDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ZOPOrderFormPaymentDelegate> delegate) { delegate_ = std::move(delegate); }

    // The pay method on the form; the form starts with the one last sent ("ZOPOrderPayStyle").
    std::int64_t service() const { return service_; }
    void setService(std::int64_t service) { service_ = service; }
    void restoreService();

    // The placed order: 0 and "" until an answer placed one.
    std::int64_t orderId() const { return orderId_; }
    const std::string& orderMd5() const { return orderMd5_; }

    // Before the placing call: the confirm button off, "订单处理中..." on the form, and the pay method kept
    // for the next form whatever the outcome.
    void willPlace();
    // The placing call's answer: the HUD goes and the confirm button comes back. An answer whose "data" holds
    // the order's digest ("order_md5") places the order (with its "id") and hands it over: to WeChat Pay with
    // the answer's prepay request, else to the wallet. Without a digest, "下单出错了"; WeChat Pay without a
    // prepay id: "下单出错了" and the form's payFailed. Returns whether the answer placed an order.
    bool placed(const nlohmann::json& answer, const ZOPNetAPIManager::Error& error);

    // Leaves a form after its payment: the stack back to its root at once, `then` a moment later (longer on
    // small screens). `then` runs even when the form is gone by then.
    static void leaveThen(ui::NavigationController* stack, std::function<void()> then);

    // The payment apps' results: "付款成功，正在处理..." on the form, or the reason on the key window; then
    // the form's paySuccess or payFailed.
    void paySuccess(ZOPPayOrder& payOrder) override;
    void payFailed(ZOPPayOrder& payOrder) override;
    void wxpaySuccess(ZOPWXPayOrder& payOrder) override;
    void wxpayFailed(ZOPWXPayOrder& payOrder) override;

  private:
    void payWithWallet(ZOPOrderFormPaymentDelegate& form);
    void payWithWeChat(ZOPOrderFormPaymentDelegate& form, const nlohmann::json& data);
    void paid();
    void unpaid(const std::string& reason);

    std::weak_ptr<ZOPOrderFormPaymentDelegate> delegate_;
    std::int64_t service_ = 0;
    std::int64_t orderId_ = 0;
    std::string orderMd5_;
};
