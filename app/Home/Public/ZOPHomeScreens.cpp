/*
 * Fills the shared screen registry with factories for four home screens, keyed by class name, so a
 * screen can be opened from a name and a JSON set of properties. The home and near factories
 * ignore the properties; the food and to-home ones copy the title and ids into the new screen
 * before handing it back.
 */
#include "app/Home/Public/ZOPHomeScreens.h"

#include <memory>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Home/ZOPFoodViewController.h"
#include "app/Home/ZOPHomeOperateView.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Home/ZOPNearViewController.h"
#include "app/Home/ZOPToHomeViewController.h"

void registerHomeScreens() {
    auto& registry = ZOPScreenRegistry::shared();
    registry.registerScreen(ZOPHomeViewController::kClassName,
                            [](const nlohmann::json&) { return std::make_shared<ZOPHomeViewController>(); });
    registry.registerScreen(ZOPNearViewController::kClassName,
                            [](const nlohmann::json&) { return std::make_shared<ZOPNearViewController>(); });
    // The food and to-home service pages (the router's "food" and "tohome_service").
    registry.registerScreen(ZOPFoodViewController::kClassName, [](const nlohmann::json& properties) {
        // The properties must be a JSON object, since value() throws on anything else; a key that
        // is absent gives the default passed beside it.
        auto screen = std::make_shared<ZOPFoodViewController>();
        screen->setTitle(properties.value("title", std::string()));
        screen->setCategory_id(properties.value("category_id", std::int64_t{0}));
        // 0 leaves the choice to the screen, which then takes the category's first sub-category.
        screen->setCurrentGroupId(properties.value("currentGroupId", std::int64_t{0}));
        return screen;
    });
    // A to-home column (the router's "tohome").
    registry.registerScreen(ZOPToHomeViewController::kClassName, [](const nlohmann::json& properties) {
        auto screen = std::make_shared<ZOPToHomeViewController>();
        screen->setTitle(properties.value("title", std::string()));
        screen->setColumn_id(properties.value("column_id", std::int64_t{0}));
        return screen;
    });
}

void releaseHomeReusePools() {
    ZOPHomeOperateView::receiveMemoryWarning();
}
