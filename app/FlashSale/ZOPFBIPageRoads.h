#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZOPTeam;
namespace ui {
class NavigationController;
}

// Where the flash-sale pages send the resident: goods with a link go through the router, others to the item
// page (with the analytics label of the opener, when it names one); the cart button to the cart, with the
// flash-sale shop's entry first.
class ZOPFBIPageRoads {
  public:
    static constexpr const char* kTeamScreen = "ZOPTeamViewController";
    static constexpr const char* kShopCarScreen = "ZOPShopCarViewController";

    static void openTeam(ui::NavigationController* navigation, const std::shared_ptr<ZOPTeam>& team,
                         const std::optional<std::string>& fromPage);
    static void openShopCar(ui::NavigationController* navigation, std::int64_t partnerId);
};
