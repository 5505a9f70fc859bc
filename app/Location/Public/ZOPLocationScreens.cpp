#include "app/Location/Public/ZOPLocationScreens.h"

#include <memory>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Location/ZOPCommunityServiceViewController.h"
#include "app/Location/ZOPMapPickerViewController.h"
#include "app/Location/ZOPPackagesViewController.h"
#include "app/Location/ZOPStartLocationViewController.h"

void registerLocationScreens() {
    auto& registry = ZOPScreenRegistry::shared();
    registry.registerScreen(ZOPFirstStartScreen::kClassName, [](const nlohmann::json&) {
        return std::make_shared<ZOPStartLocationViewController>();
    });
    registry.registerScreen(ZOPMapPickerScreen::kClassName, [](const nlohmann::json& properties) {
        return ZOPMapPickerViewController::withProperties(properties);
    });
    registry.registerScreen(ZOPCommunityServiceViewController::kClassName, [](const nlohmann::json&) {
        return std::make_shared<ZOPCommunityServiceViewController>();
    });
    registry.registerScreen(ZOPPackagesViewController::kClassName, [](const nlohmann::json&) {
        return std::make_shared<ZOPPackagesViewController>();
    });
}
