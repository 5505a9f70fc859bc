#include "app/Home/Public/ZOPHomeScreens.h"

#include <memory>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Home/ZOPHomeViewController.h"

void registerHomeScreens() {
    auto& registry = ZOPScreenRegistry::shared();
    registry.registerScreen(ZOPHomeViewController::kClassName,
                            [](const nlohmann::json&) { return std::make_shared<ZOPHomeViewController>(); });
}
