#include "app/Checkout/Public/ZOPCheckoutScreens.h"

#include <memory>

#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"

void registerCheckoutScreens() {
    ZOPScreenRegistry& registry = ZOPScreenRegistry::shared();
    registry.registerScreen("ZOPShopCarViewController", [](const nlohmann::json& properties) {
        auto screen = std::make_shared<ZOPShopCarViewController>();
        screen->setPartner_id(properties.value("partner_id", std::int64_t{0}));
        return screen;
    });
}
