#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Goods/ZOPPartnerViewController.h"
#include "tests/app/Goods/support/TeamPageStage.h"

namespace goodstest {

// A shop page driven against scripted answers (the item page's stage: goods state, scripted server, screens).
class PartnerPageStage : public TeamPageStage {
  public:
    static constexpr const char* kShelf = "zop.m.toHomeMarketShelf";
    static constexpr const char* kCoupon = "zop.m.getPartnerHbInfo";
    static constexpr const char* kClaim = "zop.m.getPartnerHongbao";

    // Pushes a page opened with the id (when not 0) and the shop (when given).
    std::shared_ptr<ZOPPartnerViewController> openShop(std::int64_t partnerId,
                                                       const std::shared_ptr<ZOPPartner>& partner = nullptr);
    // The labels of the analytics events of that name, in order.
    static std::vector<std::string> events(const std::string& name);
};

// Item `id` of shop 7 on sale, with `extra` laid over it, as the server sends it.
nlohmann::json shelfItem(std::int64_t id, const nlohmann::json& extra = nlohmann::json::object());
// Shop 7 (cartable, minimum order 20, free from 50, fee 5, with a phone number) with a shelf of `counts[i]`
// items per entry (support_shelf 1), or, with `shelves` false, the items of all counts on the shop itself.
nlohmann::json shopAnswer(const std::vector<int>& counts, bool shelves = true,
                          const nlohmann::json& extra = nlohmann::json::object());

}  // namespace goodstest
