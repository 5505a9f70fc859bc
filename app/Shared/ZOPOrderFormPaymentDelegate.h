#pragma once

#include <optional>
#include <string>

namespace ui {
class Button;
class View;
}  // namespace ui

// The order form whose placed order a ZOPOrderFormPayment hands over: where the resident is told, what the
// wallet is asked for and what follows the payment.
class ZOPOrderFormPaymentDelegate {
  public:
    virtual ~ZOPOrderFormPaymentDelegate() = default;

    // The form's view, where its HUDs show, and its confirm button.
    virtual ui::View& paymentFormView() = 0;
    virtual ui::Button& paymentConfirmButton() = 0;
    // The amount of the wallet's order (two decimals).
    virtual std::string walletAmount() const = 0;
    // Where the wallet service notifies the payment: nothing for the deployment's address of all orders;
    // else this form's own address (empty: none at all).
    virtual std::optional<std::string> walletNotifyURL() const { return std::nullopt; }
    // The placed order was paid; "付款成功，正在处理..." already shows on the form.
    virtual void paySuccess() = 0;
    // It was not paid, or its payment could not start; the reason already shows.
    virtual void payFailed() = 0;
};
