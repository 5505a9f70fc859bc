#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace gw {

struct MethodContext;

// Communities, map points, delivery addresses, parcels and notices as the application's models read them.
class Places {
  public:
    static std::optional<nlohmann::json> community(const MethodContext& c, int64_t communityId);
    static nlohmann::json communityFromRow(const MethodContext& c, nlohmann::json row);
    // A stored map point with its community, or nothing.
    static std::optional<nlohmann::json> poi(const MethodContext& c, const std::string& poiId);
    // The served community nearest to a position, within the delivery radius.
    static std::optional<int64_t> servingCommunity(const MethodContext& c, double lati, double longi);
    // A delivery address of the user; `partnerId` decides "deliverable" (0: every address is).
    static std::optional<nlohmann::json> express(const MethodContext& c, int64_t expressId,
                                                 int64_t partnerId);
    static nlohmann::json expressFromRow(const MethodContext& c, nlohmann::json row, int64_t partnerId);
    static bool partnerServes(const MethodContext& c, int64_t partnerId, int64_t communityId);
    static nlohmann::json parcelFromRow(const MethodContext& c, nlohmann::json row);
    static nlohmann::json noticeFromRow(const MethodContext& c, nlohmann::json row);
};

}  // namespace gw
