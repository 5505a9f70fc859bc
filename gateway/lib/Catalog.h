#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gw {

struct MethodContext;

// Shops, goods, categories, banners and cities as the application's models read them. Every member name is
// the model's property name; picture names become addresses served by this gateway.
class Catalog {
  public:
    static std::optional<nlohmann::json> partner(const MethodContext& c, int64_t partnerId);
    // Shops serving a community; `where` adds conditions on the alias p, `order` the ORDER BY terms.
    static std::vector<nlohmann::json> partnersOfCommunity(const MethodContext& c, int64_t communityId,
                                                           const std::string& where,
                                                           const std::vector<nlohmann::json>& whereValues,
                                                           const std::string& order, int64_t limit,
                                                           int64_t offset);

    static std::optional<nlohmann::json> team(const MethodContext& c, int64_t teamId, bool withPartner);
    // Goods matching `where` (on the alias t), in their display order.
    static std::vector<nlohmann::json> teams(const MethodContext& c, const std::string& where,
                                             const std::vector<nlohmann::json>& values, int64_t limit = 1000,
                                             int64_t offset = 0);
    // The first `perPartner` goods of each shop (in their display order), by shop.
    static std::map<int64_t, nlohmann::json> teamsOfPartners(const MethodContext& c,
                                                             const std::vector<int64_t>& partnerIds,
                                                             int64_t perPartner);

    // A category with its sub-categories (one level) and, when asked, the goods of each.
    static nlohmann::json category(const MethodContext& c, const nlohmann::json& row, bool withTeams);
    static std::vector<nlohmann::json> categories(const MethodContext& c, int64_t partnerId, int64_t parentId,
                                                  bool withTeams);

    static std::vector<nlohmann::json> banners(const MethodContext& c, const std::string& place,
                                               int64_t cityId, int64_t blockId = 0);
    static nlohmann::json firstBanner(const MethodContext& c, const std::string& place, int64_t cityId);

    static std::optional<nlohmann::json> city(const MethodContext& c, int64_t cityId);
    // The city of a community, or the first city when the community is unknown.
    static int64_t cityOfCommunity(const MethodContext& c, int64_t communityId);
    // The flash-sale shop of a city, or null.
    static nlohmann::json flashSaleShop(const MethodContext& c, int64_t cityId);
};

}  // namespace gw
