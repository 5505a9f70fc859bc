#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class ZOPPartner;
class ZOPShopCarTeam;

// One shop's entry: its lines by item id, with the amount, delivery thresholds and the "shoppingCart" text
// that the coupon and order calls send. The cart's own entries are "real"; buy-now builds one outside the
// cart.
class ZOPShopCarPartner {
  public:
    using Lines = std::map<std::int64_t, std::shared_ptr<ZOPShopCarTeam>>;

    // An entry for the shop, without lines, not held by the cart.
    explicit ZOPShopCarPartner(std::shared_ptr<ZOPPartner> partner);

    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }
    Lines& shopCarTeams() { return shopCarTeams_; }
    const Lines& shopCarTeams() const { return shopCarTeams_; }
    bool isRealShopCar() const { return realShopCar_; }
    void setRealShopCar(bool real) { realShopCar_ = real; }

    // Units over all lines.
    std::int64_t quantity() const;
    // The amount: each line's price times its quantity, summed and rounded to cents.
    double price() const;
    // Whether the order is delivered to the door (1) or not (0).
    std::int64_t tohome() const;
    // The amount reaches the shop's minimum for delivery.
    bool canDelivery() const;
    // The amount reaches the free-delivery threshold, and the shop has one (below 100000).
    bool freeDelivery() const;
    // Whether the cart and the order confirmation show the delivery-fee hint.
    bool showDeliveryTip() const;
    // [{"team_id": id, "quantity": n}, ...] for every line with units, compact JSON.
    std::string cart() const;

  private:
    std::shared_ptr<ZOPPartner> partner_;
    Lines shopCarTeams_;
    bool realShopCar_ = false;
};
