#include "app/FlashSale/Public/ZOPFlashSaleScreens.h"

#include <memory>

#include "app/FlashSale/ZOPVuzSubjectViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"

void registerFlashSaleScreens() {
    ZOPScreenRegistry::shared().registerScreen(
        ZOPVuzSubjectViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPVuzSubjectViewController>();
            screen->setTopicId(properties.value("topicId", std::int64_t{0}));
            if (const auto title = properties.find("title");
                title != properties.end() && title->is_string()) {
                screen->setTitle(title->get<std::string>());
            }
            return screen;
        });
}
