/*
 * Takes an order from the tap on confirm to the outcome of its payment. The form calls willPlace,
 * makes its placing call and passes the answer to `placed`, which stores the order and starts the
 * wallet or WeChat Pay; their callbacks end in `paid` or `unpaid`, which tell the form. Only a
 * weak pointer to the form is held in between, and each of these steps does nothing once the form
 * is gone.
 */
#include "app/Shared/ZOPOrderFormPayment.h"

#include <optional>
#include <utility>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPNetAPICall.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPOrderFormTexts.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

namespace {

// Gives "" for data that is no object, a missing key or a value that is no string, so callers need
// a single test. The checks come before get, which throws on another type.
std::string textOf(const nlohmann::json& data, const char* key) {
    return data.is_object() && data.contains(key) && data[key].is_string() ? data[key].get<std::string>()
                                                                           : std::string();
}

}  // namespace

void ZOPOrderFormPayment::restoreService() {
    service_ = core::UserDefaults::standard().integer(ZOPOrderFormTexts::kPayStyleKey);
}

void ZOPOrderFormPayment::willPlace() {
    const auto form = delegate_.lock();
    if (!form) return;
    form->paymentConfirmButton().setEnabled(false);
    hudPostLoading(form->paymentFormView(), ZOPOrderFormTexts::kPlacingText);
    core::UserDefaults::standard().set(ZOPOrderFormTexts::kPayStyleKey, service_);
}

bool ZOPOrderFormPayment::placed(const nlohmann::json& answer, const ZOPNetAPIManager::Error& error) {
    const auto form = delegate_.lock();
    if (!form) return false;
    hudCleanUp(form->paymentFormView());
    ui::Button& confirm = form->paymentConfirmButton();
    if (error) {
        confirm.setEnabled(true);
        return false;
    }
    const nlohmann::json& data = ZOPNetAPICall::dataOf(answer);
    const std::string tradeNo = textOf(data, "order_md5");
    if (tradeNo.empty()) {
        confirm.setEnabled(true);
        hudPostError(form->paymentFormView(), texts::orderFailed);
        return false;
    }
    // Stored only after the digest is found, so a refused answer leaves the earlier values alone.
    // A digest also proves that `data` is an object, which the "id" lookup relies on. Both must be
    // set before the hand-over, as payWithWallet reads orderMd5_.
    orderMd5_ = tradeNo;
    orderId_ = data.contains("id") ? ZOPNetAPICall::integerOf(data["id"]) : 0;
    // The button comes back before the hand-over, because payWithWeChat may call the form's
    // payFailed at once.
    confirm.setEnabled(true);
    if (service_ != 0) {
        payWithWeChat(*form, data);
    } else {
        payWithWallet(*form);
    }
    // True even when WeChat Pay could not start: the order was placed, only its payment failed.
    return true;
}

void ZOPOrderFormPayment::payWithWeChat(ZOPOrderFormPaymentDelegate& form, const nlohmann::json& data) {
    const auto params = ZOPWXPayOrder::prepayParams(data);
    if (!params) {
        hudPostError(form.paymentFormView(), texts::orderFailed);
        form.payFailed();
        return;
    }
    auto& wechat = ZOPWXPayOrder::sharedInstance();
    // Set before `pay`, as the instance is shared between payments. weak_from_this gives an empty
    // pointer unless a shared_ptr owns this object.
    wechat.setDelegate(weak_from_this());
    wechat.pay(*params);
}

void ZOPOrderFormPayment::payWithWallet(ZOPOrderFormPaymentDelegate& form) {
    auto order = Order::forOrderMd5(orderMd5_, form.walletAmount());
    // Three cases: nullopt keeps the address the order was made with, an empty text clears it, and
    // any other text replaces it.
    if (const auto notifyURL = form.walletNotifyURL())
        order->notifyURL = notifyURL->empty() ? std::nullopt : notifyURL;
    auto& wallet = ZOPPayOrder::sharedInstance();
    wallet.setDelegate(weak_from_this());
    wallet.payOrder(order);
}

void ZOPOrderFormPayment::leaveThen(ui::NavigationController* stack, std::function<void()> then) {
    if (stack != nullptr) stack->popToRootViewController(false);
    // The comparison is strict: a screen 568 high waits 0.8 seconds, one of 480 waits 2.
    const double delay = ui::Screen::bounds().height() < kSmallScreenHeight ? kSmallScreenDelay : kDelay;
    core::MainQueue::after(delay, std::move(then));
}

void ZOPOrderFormPayment::paySuccess(ZOPPayOrder&) {
    paid();
}

void ZOPOrderFormPayment::wxpaySuccess(ZOPWXPayOrder&) {
    paid();
}

void ZOPOrderFormPayment::payFailed(ZOPPayOrder& payOrder) {
    unpaid(payOrder.failureText());
}

void ZOPOrderFormPayment::wxpayFailed(ZOPWXPayOrder& payOrder) {
    unpaid(payOrder.errMsg());
}

void ZOPOrderFormPayment::paid() {
    const auto form = delegate_.lock();
    if (!form) return;
    hudPostMessage(form->paymentFormView(), texts::paidProcessing, 1.0);
    form->paySuccess();
}

void ZOPOrderFormPayment::unpaid(const std::string& reason) {
    const auto form = delegate_.lock();
    if (!form) return;
    // Shown on the window and not on the form's view, so the reason does not depend on a view that
    // payFailed may take off the screen.
    if (ui::Window* window = ui::Window::keyWindow()) hudPostError(*window, reason);
    form->payFailed();
}
