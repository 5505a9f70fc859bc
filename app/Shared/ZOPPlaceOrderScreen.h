#pragma once

#include <memory>

class ZOPShopCarPartner;

// The order confirmation as the screens that open it see it: made through the screen registry by its class
// name (with the property "partnerId", the shop), then handed the entry to order — the cart's own entry of
// that shop, or a one-line buy-now entry outside the cart (not real), which it orders without touching the
// cart. The checkout screens implement it.
class ZOPPlaceOrderScreen {
  public:
    static constexpr const char* kClassName = "ZOPPlaceOrderViewController";

    virtual ~ZOPPlaceOrderScreen() = default;
    virtual void setShopCarPartner(std::shared_ptr<ZOPShopCarPartner> entry) = 0;
};
