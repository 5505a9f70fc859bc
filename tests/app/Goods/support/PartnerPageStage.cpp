/*
 * Opens shop pages and builds the JSON that a test feeds them as server answers. shopAnswer()
 * fills its shelves through shelfItem(), which relies on team() for the sale window and other
 * defaults.
 */
#include "tests/app/Goods/support/PartnerPageStage.h"

#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/services/Analytics.h"

namespace goodstest {

std::shared_ptr<ZOPPartnerViewController> PartnerPageStage::openShop(
    std::int64_t partnerId, const std::shared_ptr<ZOPPartner>& partner) {
    auto page = std::make_shared<ZOPPartnerViewController>();
    // Either, both or neither may be given; an id of 0 means none.
    if (partner) page->setPartner(partner);
    if (partnerId != 0) page->setPartnerId(partnerId);
    return stage.push(page);
}

std::vector<std::string> PartnerPageStage::events(const std::string& name) {
    std::vector<std::string> labels;
    for (const auto& record : services::Analytics::shared().records()) {
        // The log also holds records of other kinds, so the kind is compared as well as the name.
        if (record.kind == "event" && record.name == name) labels.push_back(record.label);
    }
    return labels;
}

// `extra` passes through team(), so `begin` and `expire` work here as offsets. The result is what
// the model writes back, not the raw fields.
nlohmann::json shelfItem(std::int64_t id, const nlohmann::json& extra) {
    nlohmann::json fields = {{"id", id}, {"title", "货品" + std::to_string(id)}};
    for (const auto& [key, value] : extra.items()) fields[key] = value;
    return team(fields)->toJSON();
}

nlohmann::json shopAnswer(const std::vector<int>& counts, bool shelves, const nlohmann::json& extra) {
    nlohmann::json shop = {{"id", 7},
                           {"title", "邻里便利店"},
                           {"shijian", "07:00-23:00"},
                           {"address", "西湖区文二西路嘉绿苑北门"},
                           {"mobile", "0571-88776655"},
                           {"lati", 30.28455},
                           {"longi", 120.12312},
                           {"cartable", 1},
                           {"support_shelf", shelves ? 1 : 0},
                           {"delivery_begin_money", "20"},
                           {"delivery_end_money", "50"},
                           {"delivery_fee", "5"},
                           {"teams", nlohmann::json::array()},
                           {"categories", nlohmann::json::array()}};
    // Ids run on across shelves: counts {2, 1} give items 1 and 2 on shelf 100 and item 3 on shelf
    // 101. Without shelves all three go into `teams` and `categories` stays empty.
    std::int64_t id = 1;
    for (std::size_t shelf = 0; shelf < counts.size(); ++shelf) {
        nlohmann::json items = nlohmann::json::array();
        // A count of 0 still makes a shelf, with an empty item list.
        for (int i = 0; i < counts[shelf]; ++i) items.push_back(shelfItem(id++));
        if (shelves) {
            shop["categories"].push_back({{"id", 100 + static_cast<std::int64_t>(shelf)},
                                          {"name", "货架" + std::to_string(shelf + 1)},
                                          {"teams", items}});
        } else {
            for (auto& item : items) shop["teams"].push_back(item);
        }
    }
    // Applied last and by top-level key, so an extra `teams` replaces the list built above instead
    // of adding to it.
    for (const auto& [key, value] : extra.items()) shop[key] = value;
    return shop;
}

}  // namespace goodstest
