#pragma once

#include <memory>
#include <optional>

#include "app/Goods/Public/ZOPFBIGroupListTeamViewDelegate.h"
#include "app/Shared/ZOPHomeNineNineViewDelegate.h"

class ZOPPartner;
class ZOPShopCarButton;
class ZOPTeam;

// How a flash-sale page answers both kinds of goods tiles: a raise of a deal tile's stepper and a goods
// tile's plus button put one unit of the item into the cart for the page's shop (the cart shows its own
// refusal, and the tile then keeps its quantity) and fly it to the page's cart button; a lowering pulses the
// button's badge.
class ZOPFBIGoodsTileDelegate : public ZOPHomeNineNineViewDelegate, public ZOPFBIGroupListTeamViewDelegate {
  public:
    std::optional<bool> nineViewAddTeam(const std::shared_ptr<ZOPTeam>& team, ui::Point point,
                                        ui::View& view) override;
    void nineViewRemoveTeam(const std::shared_ptr<ZOPTeam>& team) override;
    void addShopCar(const std::shared_ptr<ZOPTeam>& team, ui::Point joinBtnPoint, ui::View& view) override;

  protected:
    // The shop every unit is added for, and the page's cart button (none before the page is built).
    virtual std::shared_ptr<ZOPPartner> cartPartner() const = 0;
    virtual ZOPShopCarButton* cartButton() const = 0;
};
