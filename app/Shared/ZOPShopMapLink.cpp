/*
 * Turns a shop into the parameters of a map screen: destination packs its address, title and
 * coordinates as JSON, and mapScreen hands that to the screen registry under "navDic".
 */
#include "app/Shared/ZOPShopMapLink.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Model/ZOPPartner.h"

namespace {

constexpr const char* kMapScreen = "MapViewController";
constexpr std::int64_t kMapViewMode = 1;

// Fixed at eight decimals, so 31.5 becomes "31.50000000"; snprintf keeps the text within the
// buffer.
std::string degrees(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.8f", value);
    return text;
}

}  // namespace

nlohmann::json ZOPShopMapLink::destination(const ZOPPartner& shop) {
    return {{"address", shop.address},           {"city", kShopMapCity},
            {"from_map_type", "google"},         {"google_lat", degrees(shop.lati)},
            {"google_lng", degrees(shop.longi)}, {"region", shop.title}};
}

std::shared_ptr<ui::ViewController> ZOPShopMapLink::mapScreen(const ZOPPartner& shop) {
    return ZOPScreenRegistry::shared().makeScreen(kMapScreen,
                                                  {{"mapType", kMapViewMode}, {"navDic", destination(shop)}});
}
