#pragma once

#include "app/Checkout/ZOPShopCarTeamViewDelegate.h"

class ZOPShopCarPartner;

// The owner of the order confirmation's item lines: told when the resident removed the order's last unit.
class ZOPOrderTeamCellDelegate : public ZOPShopCarTeamViewDelegate {
  public:
    virtual void giveupCurrentOrder(ZOPShopCarPartner& entry) = 0;
};
