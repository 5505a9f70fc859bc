#pragma once

#include <memory>

class ZOPPartner;
class ZOPShopCarPartner;

// The cart's entry of a shop, or a new empty one that stays outside the cart (its total is 0).
std::shared_ptr<ZOPShopCarPartner> shopCarEntryOf(const std::shared_ptr<ZOPPartner>& shop);
