#pragma once

namespace gw {

class MethodTable;

// The resident's coupons: usable and unusable lists for a cart, the proposed coupon, promotion codes, a
// shop's coupon on offer and claiming it, and the coupon an order may share.
class CouponMethods {
  public:
    static void registerIn(MethodTable& table);
};

}  // namespace gw
