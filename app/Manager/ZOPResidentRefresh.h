#pragma once

#include <vector>

#include "platform/core/ObserverToken.h"

class ZOPOrder;

// The stored resident follows what the gateway knows of them. A paid order changes that (the free first
// delivery of the flash-sale shop ends with the first paid order, whichever shop, form or pay method it came
// by), so whenever the program learns that an order was paid it asks the gateway for the resident afresh: a
// payment the wallet or WeChat Pay reports as made, a payment the gateway heard of late (its notice taken
// after the payment service had answered), an order read paid while the stored resident has never paid. The
// screens that show the resident's offers follow the stored user's sign-in notice.
class ZOPResidentRefresh {
  public:
    // After a payment reported as made: "zop.u.tokenLogin" when somebody is signed in, which stores the
    // refreshed user; nothing otherwise.
    static void afterPayment();
    // Orders the gateway gave: one with a time of payment, while the stored resident has never paid, reads
    // the resident again as after a payment.
    static void afterOrdersRead(const std::vector<ZOPOrder>& orders);
    // From now until the token goes: each payment the gateway heard of late (the payment services' notice
    // taken late) reads the resident again as after a payment, and tells the screens that show orders to read
    // them again (kZOPOrderPaidLateNotify), so that the order reads paid where the resident looks.
    [[nodiscard]] static core::ObserverToken followLatePayments();
};
