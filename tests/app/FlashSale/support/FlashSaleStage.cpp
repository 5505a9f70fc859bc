#include "tests/app/FlashSale/support/FlashSaleStage.h"

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/services/Analytics.h"

namespace flashsaletest {

FlashSaleStage::FlashSaleStage() {
    services::Analytics::shared().resetForTesting();
    ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
    for (const char* name : {"ZOPTeamViewController", "ZOPShopCarViewController"}) {
        ZOPScreenRegistry::shared().registerScreen(name, [this, name](const nlohmann::json& properties) {
            opened.emplace_back(name, properties);
            return std::make_shared<ui::ViewController>();
        });
    }
}

FlashSaleStage::~FlashSaleStage() {
    stage.clearHud();
    stage.settle(2.0);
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

std::vector<std::pair<std::string, std::string>> FlashSaleStage::events() {
    std::vector<std::pair<std::string, std::string>> sent;
    for (const auto& record : services::Analytics::shared().records()) {
        if (record.kind == "event") sent.emplace_back(record.name, record.label);
    }
    return sent;
}

nlohmann::json categoryJson(std::int64_t id, const std::string& name, const nlohmann::json& sub,
                            const nlohmann::json& teams, std::int64_t displayType) {
    return {{"id", id}, {"name", name}, {"sub", sub}, {"teams", teams}, {"display_type", displayType}};
}

nlohmann::json shopJson() {
    nlohmann::json shop = goodstest::shop()->toJSON();
    shop["vuz"] = 1;
    return shop;
}

nlohmann::json teamJson(std::int64_t id, const nlohmann::json& extra) {
    nlohmann::json fields = extra;
    fields["id"] = id;
    if (!fields.contains("title")) fields["title"] = "特卖商品 " + std::to_string(id);
    return goodstest::team(fields)->toJSON();
}

}  // namespace flashsaletest
