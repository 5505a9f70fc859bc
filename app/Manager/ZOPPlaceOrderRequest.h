#pragma once

#include <cstdint>
#include <string>

// What the shop order confirmation sends to place an order: the cart, how it is paid and delivered, the
// coupon and the resident's note. Amounts are in yuan; the server receives them as texts with two decimals.
struct ZOPPlaceOrderRequest {
    std::string cart;          // the cart's lines as JSON text ("teamIds")
    std::int64_t service = 0;  // non-zero pays with "wx", else "alipay"
    std::int64_t tohome = 0;   // non-zero: delivered to the door ("Y"), else used at the shop ("N")
    double price = 0;          // what the resident pays
    double deliveryFee = 0;
    std::int64_t vuz = 0;         // the shop's flash-sale mark
    std::int64_t expressId = 0;   // the delivery address (0: none)
    std::int64_t expectTime = 0;  // the delivery window, in seconds since the epoch
    std::int64_t expectEndTime = 0;
    std::int64_t hongbaoId = 0;  // the red envelope used (0: none)
    double hongbaoAmount = 0;    // its part of the amount
    std::string orderMessage;    // the resident's note
    std::int64_t yihaodian = 0;  // 1 places through the partner store
};
