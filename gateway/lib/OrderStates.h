#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace gw {

// The life of an order: which state follows which, by whose hand.
//
// The resident moves an order only through the calls of the order screens (paying, cancelling, asking for a
// refund or the platform's intervention, confirming receipt, appraising); the shop, the courier and the
// platform do the rest (accepting, serving, dispatching, delivering, using the consumption code, answering a
// refund, restocking). What fits depends on the order's kind: a flash-sale order (vuz), an order of the
// outside retailer (its shop's partner_type 1), an order delivered or served at the door (tohome "Y"), an
// order used at the shop (tohome "N"), and a follow-up order that delivers what its order lacked.
class OrderStates {
  public:
    // Every state word an order may carry.
    static const std::vector<std::string>& all();

    // What the resident's call `api` makes of `order` (a row of the orders table, with "partner_type" of its
    // shop and "follow_up_state", the state of its follow-up order or empty): the state it moves to (the same
    // state for a call that changes no state), or nothing when the call does not fit the order's kind and
    // state.
    static std::optional<std::string> afterResidentCall(const std::string& api, const nlohmann::json& order);
    // The refusal text of a call that does not fit, e.g. "该订单已签收，不能取消".
    static std::string refusal(const std::string& api, const nlohmann::json& order);

    // The steps taken on the shop's side.
    enum class ShopStep {
        accept,       // a paid order is taken on: delivering
        serve,        // a to-home order has been served at the door (delivering2_time), still delivering
        dispatch,     // a flash-sale order leaves with the courier: delivering2
        deliver,      // the courier has handed it over (hasdistribution), awaiting the resident's receipt
        consume,      // the consumption code was used at the shop: consume
        refuse,       // the shop turns a paid order down and pays it back: refunding
        denyRefund,   // refundreq -> refunddeny
        grantRefund,  // refundreq or arbitrating -> refunding
        refund,       // the money is back: refunded
        restock,      // a flash-sale order lacks goods: replenishing, with a follow-up order on its way
    };
    // The state `step` leads to from `order`, or nothing when it does not fit.
    static std::optional<std::string> afterShopStep(ShopStep step, const nlohmann::json& order);

    // The time column stamped when an order enters `state` ("pay" -> "pay_time"); empty for none.
    static std::string timeColumn(const std::string& state);
};

}  // namespace gw
