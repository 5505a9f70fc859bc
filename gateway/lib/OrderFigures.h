#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace gw {

struct MethodContext;

// The money of a shop order as the gateway reckons it from its own data, the way the order confirmation
// screen reckons it: the delivery fee (none at the shop, above the free-delivery amount or, at the flash-sale
// shop, for a resident who has never paid; the city's courier fee and threshold at the flash-sale shop when
// the address lies in the courier cover, else the shop's), the coupon's deduction (its amount, at most the
// subtotal less a cent) and the total. An order whose figures disagree is refused.
class OrderFigures {
  public:
    struct Figures {
        int64_t feeCents = 0;
        int64_t couponCents = 0;
        int64_t totalCents = 0;
    };

    // `shop` is the shop's row, `courier` the address point's is_express (0 without an address), `coupon`
    // the held coupon's row or none.
    static Figures reckon(const MethodContext& c, const nlohmann::json& shop, bool toHome, int64_t courier,
                          int64_t subtotalCents, const std::optional<nlohmann::json>& coupon);
    // True when the call's "delivery_fee", "hongbaoAmount" and "price" are exactly `figures`.
    static bool agree(const MethodContext& c, const Figures& figures);
    // The figures under the keys the call sends them with ("delivery_fee", "hongbaoAmount", "price"), as
    // money texts: what a refused order's answer carries, so that the resident's screen can tell the refusal
    // apart and put the order right.
    static nlohmann::json toJson(const Figures& figures);
    // What a refused order is answered with: the prices changed since the resident saw them.
    static constexpr const char* changedText = "订单金额已变化，请重新下单";
};

}  // namespace gw
