/*
 * Binds five class names to factories in the shared screen registry, so a checkout page can be
 * opened by name with a JSON object of properties. Each factory makes a new screen on every call
 * and copies the properties it reads into it before handing it back. The coupon overview and the
 * coins page take no properties and ignore what is passed.
 */
#include "app/Checkout/Public/ZOPCheckoutScreens.h"

#include <memory>

#include "app/Checkout/ZOPCoinViewController.h"
#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"
#include "app/Checkout/ZOPRedEnvelopeViewController.h"
#include "app/Checkout/ZOPShopCarViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Shared/ZOPPlaceOrderScreen.h"

void registerCheckoutScreens() {
    ZOPScreenRegistry& registry = ZOPScreenRegistry::shared();
    registry.registerScreen("ZOPShopCarViewController", [](const nlohmann::json& properties) {
        auto screen = std::make_shared<ZOPShopCarViewController>();
        // A missing key gives 0, but a string under it throws, as does a properties value that is
        // not a JSON object.
        screen->setPartner_id(properties.value("partner_id", std::int64_t{0}));
        return screen;
    });
    // The confirmation of one shop ("partnerId"): the cart's entry of that shop until the opener hands
    // another (a buy-now entry).
    registry.registerScreen(ZOPPlaceOrderScreen::kClassName, [](const nlohmann::json& properties) {
        auto screen = std::make_shared<ZOPPlaceOrderViewController>();
        const auto& entries = ZOPSettings::sharedInstance().shopCar()->shopCarPartners();
        // Without "partnerId" the lookup runs with shop 0. When the cart has no entry for the
        // shop, the screen comes back without one and the opener has to set it.
        const auto found = entries.find(properties.value("partnerId", std::int64_t{0}));
        if (found != entries.end()) screen->setShopCarPartner(found->second);
        return screen;
    });
    registry.registerScreen(ZOPRedEnvelopeViewController::kClassName, [](const nlohmann::json&) {
        return std::make_shared<ZOPRedEnvelopeViewController>();
    });
    registry.registerScreen(ZOPCoinViewController::kClassName,
                            [](const nlohmann::json&) { return std::make_shared<ZOPCoinViewController>(); });
    // One list of coupons by its action; without a result block it is a plain list.
    registry.registerScreen("ZOPRedEnvelopeTableViewController", [](const nlohmann::json& properties) {
        auto screen = std::make_shared<ZOPRedEnvelopeTableViewController>();
        screen->setAction(properties.value("action", std::string()));
        // An absent key leaves the screen's own state alone, while an empty "cart" passed
        // explicitly still reaches setCart.
        if (properties.contains("cart")) screen->setCart(properties.value("cart", std::string()));
        if (properties.contains("current")) screen->setCurrent(ZOPHongBao::fromJSON(properties["current"]));
        return screen;
    });
}
