/*
 * Binds each location screen's class name to a factory that builds a fresh controller on every
 * call. Most factories ignore the properties they are given; the map picker passes them on to its
 * own builder, and the shop map reads them here, checking each type before use.
 */
#include "app/Location/Public/ZOPLocationScreens.h"

#include <memory>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Location/MapViewController.h"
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
    // The shop map: "navDic" (its destination: "region", "address", "from_map_type", the coordinates) and
    // "mapType" (1 by default).
    registry.registerScreen(MapViewController::kClassName, [](const nlohmann::json& properties) {
        auto map = std::make_shared<MapViewController>();
        // Set before the properties are read, so a missing or non-integer "mapType" leaves 1. The
        // controller's own default is 0, which would show no title and no pin.
        map->setMapType(1);
        if (!properties.is_object()) return map;
        // Anything but an object is ignored and the controller keeps its empty object.
        if (auto navDic = properties.find("navDic"); navDic != properties.end() && navDic->is_object())
            map->setNavDic(*navDic);
        if (auto type = properties.find("mapType"); type != properties.end() && type->is_number_integer())
            map->setMapType(type->get<std::int32_t>());
        return map;
    });
    registry.registerScreen(ZOPCommunityServiceViewController::kClassName, [](const nlohmann::json&) {
        return std::make_shared<ZOPCommunityServiceViewController>();
    });
    registry.registerScreen(ZOPPackagesViewController::kClassName, [](const nlohmann::json&) {
        return std::make_shared<ZOPPackagesViewController>();
    });
}
