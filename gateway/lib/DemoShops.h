#pragma once

#include <cstdint>

namespace gw {

class Database;

// Enough shops to page through: twelve snack shops (小吃) of 嘉绿苑, with and without coupons (with and
// without a threshold, one without an amount), pinned and not, to the door and at the shop, with 0, 2 and 4
// items and with and without opening hours; and 服务到家 with six sub-categories.
class DemoShops {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
