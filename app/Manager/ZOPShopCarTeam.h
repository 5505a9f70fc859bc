#pragma once

#include <cstdint>
#include <memory>

class ZOPShopCar;
class ZOPTeam;

// One line of the cart (or of a buy-now entry): an item and its quantity.
class ZOPShopCarTeam : public std::enable_shared_from_this<ZOPShopCarTeam> {
  public:
    // A line for the item with quantity 0.
    explicit ZOPShopCarTeam(std::shared_ptr<ZOPTeam> team);

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    std::int64_t quantity() const { return quantity_; }

    // Changes the quantity and posts "ZOPShopCarChangeNotify" with this line on the next loop turn. The same
    // non-zero quantity changes nothing and a negative one is refused. At 0 a line of the cart leaves it, and
    // its shop's entry too when that was the last line; a line of no cart (buy-now) just keeps its 0.
    void setQuantity(std::int64_t quantity);

  private:
    friend class ZOPShopCar;

    std::shared_ptr<ZOPTeam> team_;
    std::int64_t quantity_ = 0;
    ZOPShopCar* cart_ = nullptr;  // the cart that holds this line, set and cleared by the cart
};
