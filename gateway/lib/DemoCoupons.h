#pragma once

#include <cstdint>

namespace gw {

class Database;

// The demo resident's further coupons, so that every state of a coupon row and the paging of the coupon
// lists can be seen: a shop's coupon, a used one, one valid on a single day, one of a kind the application
// does not know, and enough usable flash-sale coupons with rising thresholds to fill more than one page. The
// resident with the order history holds a used and an expired coupon (seeded after that resident).
class DemoCoupons {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
