/*
 * Ties the class names of the two flash-sale screens to factories in the shared registry, so that
 * a screen can be made from its name and a JSON object of properties.
 */
#include "app/FlashSale/Public/ZOPFlashSaleScreens.h"

#include <memory>

#include "app/FlashSale/ZOPFBITeamsViewController.h"
#include "app/FlashSale/ZOPVuzSubjectViewController.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"

void registerFlashSaleScreens() {
    ZOPScreenRegistry::shared().registerScreen(
        ZOPFBITeamsViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPFBITeamsViewController>();
            // The default covers a missing key; a value that is present but not a number makes
            // value() throw.
            screen->setCategory_id(properties.value("category_id", std::int64_t{0}));
            screen->setSubCategory_id(properties.value("subCategory_id", std::int64_t{0}));
            screen->setPreview(properties.value("preview", std::int64_t{0}));
            return screen;
        });
    ZOPScreenRegistry::shared().registerScreen(
        ZOPVuzSubjectViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPVuzSubjectViewController>();
            screen->setTopicId(properties.value("topicId", std::int64_t{0}));
            // Looked up by hand so that a null or numeric title is skipped instead of throwing,
            // and setTitle() is not called.
            if (const auto title = properties.find("title");
                title != properties.end() && title->is_string()) {
                screen->setTitle(title->get<std::string>());
            }
            return screen;
        });
}
