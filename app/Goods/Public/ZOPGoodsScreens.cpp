/*
 * Tells the shared screen registry how to build three goods screens from a JSON property bag. Each
 * registration pairs a controller's class name with a builder that makes a fresh controller,
 * copies over the properties that are present with the expected JSON type, and returns it. A
 * missing or mistyped property is skipped silently, so the screen keeps its own default for it.
 * The builders capture nothing and share no state.
 */
#include "app/Goods/Public/ZOPGoodsScreens.h"

#include <memory>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Goods/ZOPPartnerViewController.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"

void registerGoodsScreens() {
    ZOPScreenRegistry::shared().registerScreen(
        ZOPTeamViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPTeamViewController>();
            if (const auto team = properties.find("team"); team != properties.end() && team->is_object()) {
                screen->setTeam(ZOPTeam::sharedFromJSON(*team));
            }
            // The item and its id are read independently: when both are given, setTeam runs first
            // and setTeamId second. Only a JSON integer counts, so 42 is passed on while "42" or
            // 42.0 is ignored.
            if (const auto id = properties.find("teamId");
                id != properties.end() && id->is_number_integer()) {
                screen->setTeamId(id->get<std::int64_t>());
            }
            if (const auto from = properties.find("fromPage");
                from != properties.end() && from->is_string()) {
                screen->setFromPage(from->get<std::string>());
            }
            return screen;
        });
    ZOPScreenRegistry::shared().registerScreen(
        ZOPPartnerViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPPartnerViewController>();
            if (const auto partner = properties.find("partner");
                partner != properties.end() && partner->is_object()) {
                screen->setPartner(ZOPPartner::sharedFromJSON(*partner));
            }
            if (const auto id = properties.find("partnerId");
                id != properties.end() && id->is_number_integer()) {
                screen->setPartnerId(id->get<std::int64_t>());
            }
            return screen;
        });
    ZOPScreenRegistry::shared().registerScreen(
        ZOPGroupPlaceOrderViewController::kClassName, [](const nlohmann::json& properties) {
            auto screen = std::make_shared<ZOPGroupPlaceOrderViewController>();
            if (const auto setting = properties.find("groupSetting");
                setting != properties.end() && setting->is_object()) {
                screen->setGroupSetting(ZOPGroupSetting::sharedFromJSON(*setting));
            }
            // Unlike the item and shop ids, this one must be text: "42" is taken and the number 42
            // is ignored.
            if (const auto id = properties.find("groupId"); id != properties.end() && id->is_string()) {
                screen->setGroupId(id->get<std::string>());
            }
            return screen;
        });
}
