#pragma once

#include <cstdint>

namespace gw {

class Database;

// Shops to walk the shop page with: 邻里便利店 (301), a shop with six shelves of 0 to 7 goods (one shelf
// empty, an item that leads to another page, a sold-out one, tagged ones), a minimum order, free delivery
// from 50 and a coupon; 街坊水果摊 (302), goods without shelves, no phone and no coupon; 修鞋配钥匙 (303),
// services that are never put into the cart. They belong to no community's list: links open them.
class DemoShelfShops {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
