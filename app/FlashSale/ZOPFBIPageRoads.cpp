/*
 * Chooses the screen for goods or for the cart and pushes it on the caller's navigation
 * controller, building it by name through the screen registry.
 */
#include "app/FlashSale/ZOPFBIPageRoads.h"

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/ui/controllers/NavigationController.h"

void ZOPFBIPageRoads::openTeam(ui::NavigationController* navigation, const std::shared_ptr<ZOPTeam>& team,
                               const std::optional<std::string>& fromPage) {
    if (!team) return;
    // The link is tested before the controller, so goods with a url open even when navigation is
    // null.
    if (!team->url.empty()) {
        ZOPUrlHandle::sharedInstance().handelUrl(team->url);
        return;
    }
    if (navigation == nullptr) return;
    nlohmann::json properties = {{"teamId", team->id}, {"team", team->toJSON()}};
    // The key is left out, not set to null, when the opener gives no label.
    if (fromPage) properties["fromPage"] = *fromPage;
    navigation->pushViewController(ZOPScreenRegistry::shared().makeScreen(kTeamScreen, properties), true);
}

void ZOPFBIPageRoads::openShopCar(ui::NavigationController* navigation, std::int64_t partnerId) {
    if (navigation == nullptr) return;
    navigation->pushViewController(
        ZOPScreenRegistry::shared().makeScreen(kShopCarScreen, {{"partner_id", partnerId}}), true);
}
