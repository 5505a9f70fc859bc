/*
 * Finds the cart's entry for a shop by its id.
 */
#include "app/Goods/ZOPShopCarEntry.h"

#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Model/ZOPPartner.h"

std::shared_ptr<ZOPShopCarPartner> shopCarEntryOf(const std::shared_ptr<ZOPPartner>& shop) {
    const auto& entries = ZOPSettings::sharedInstance().shopCar()->shopCarPartners();
    if (shop) {
        // An id mapped to a null entry counts as missing, so the caller gets a non-null pointer
        // either way.
        if (const auto found = entries.find(shop->id); found != entries.end() && found->second)
            return found->second;
    }
    return std::make_shared<ZOPShopCarPartner>(shop);
}
