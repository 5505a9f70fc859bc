#include "app/Manager/ZOPShopCarTeam.h"

#include "app/Manager/ZOPShopCar.h"

ZOPShopCarTeam::ZOPShopCarTeam(std::shared_ptr<ZOPTeam> team) : team_(std::move(team)) {}

void ZOPShopCarTeam::setQuantity(std::int64_t quantity) {
    if (quantity < 0) return;
    if (quantity != 0 && quantity == quantity_) return;
    quantity_ = quantity;
    // Leaving the cart may drop the cart's hold on this line; keep it alive until the change is posted.
    const std::shared_ptr<ZOPShopCarTeam> self = weak_from_this().lock();
    if (quantity == 0 && cart_ != nullptr) cart_->updateShopCarTeam(*this);
    ZOPShopCar::postChange(this);
}
