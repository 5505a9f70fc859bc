#pragma once

#include <memory>

#include <nlohmann/json.hpp>

class ZOPPartner;
namespace ui {
class ViewController;
}

// Where a shop is, as the goods pages and the order detail show it: the map screen in view mode with the shop
// as destination (its address, title and coordinates written with eight decimals; the city is always
// kShopMapCity).
class ZOPShopMapLink {
  public:
    // The destination's city is always this one (the map screen relies on it).
    static constexpr const char* kShopMapCity = "杭州市";

    static nlohmann::json destination(const ZOPPartner& shop);
    static std::shared_ptr<ui::ViewController> mapScreen(const ZOPPartner& shop);
};
