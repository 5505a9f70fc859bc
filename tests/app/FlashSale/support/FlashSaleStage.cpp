/*
 * Connects a flash-sale page to recorders in place of the router and the screens of other
 * subsystems, and builds the JSON for its answers. Answers go to the latest call of an API and are
 * followed by half a second of settling.
 */
#include "tests/app/FlashSale/support/FlashSaleStage.h"

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"

namespace flashsaletest {

FlashSaleStage::FlashSaleStage() {
    ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
    for (const char* name : {"ZOPTeamViewController", "ZOPShopCarViewController"}) {
        // The factory and the router above capture `this`, so both must be removed before this
        // object ends. `name` points to a string literal and stays valid.
        ZOPScreenRegistry::shared().registerScreen(name, [this, name](const nlohmann::json& properties) {
            opened.emplace_back(name, properties);
            return std::make_shared<ui::ViewController>();
        });
    }
}

FlashSaleStage::~FlashSaleStage() {
    stage.clearHud();
    stage.settle(2.0);
    // Replaces the router that writes to `routed`, which is destroyed after this body.
    ZOPUrlHandle::sharedInstance().setRouter({});
    ZOPSettings::sharedInstance().shopCar()->dropShopCar();
    ZOPScreenRegistry::shared().resetForTesting();
}

bool FlashSaleStage::answer(const std::string& api, const nlohmann::json& data) {
    if (!server.succeedLatest(api, data)) return false;
    stage.settle(0.5);
    return true;
}

bool FlashSaleStage::fail(const std::string& api) {
    if (!server.failLatest(api)) return false;
    stage.settle(0.5);
    return true;
}

std::int64_t FlashSaleStage::units() {
    return ZOPSettings::sharedInstance().shopCar()->quantity();
}

nlohmann::json shopJson() {
    nlohmann::json shop = goodstest::shop()->toJSON();
    shop["vuz"] = 1;
    return shop;
}

nlohmann::json teamJson(std::int64_t id, const nlohmann::json& extra) {
    nlohmann::json fields = extra;
    // The id is written last and wins over one in `extra`, while the title is only a default that
    // `extra` can override.
    fields["id"] = id;
    if (!fields.contains("title")) fields["title"] = "特卖商品 " + std::to_string(id);
    return goodstest::team(fields)->toJSON();
}

}  // namespace flashsaletest
