#include "gateway/lib/Places.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/MethodContext.h"

#include <cmath>

namespace gw {
namespace {

constexpr double deliveryRadiusMetres = 1500;

double metresBetween(double lati1, double longi1, double lati2, double longi2) {
    constexpr double earth = 6371000.0;
    constexpr double radians = 3.14159265358979323846 / 180.0;
    double dLat = (lati2 - lati1) * radians;
    double dLon = (longi2 - longi1) * radians;
    double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lati1 * radians) *
                                                             std::cos(lati2 * radians) * std::sin(dLon / 2) *
                                                             std::sin(dLon / 2);
    return 2 * earth * std::asin(std::min(1.0, std::sqrt(a)));
}

}  // namespace

nlohmann::json Places::communityFromRow(const MethodContext& c, nlohmann::json row) {
    for (const char* key : {"avatar", "headpic", "launchpic"}) {
        row[key] = c.picture(row[key].get<std::string>());
    }
    return row;
}

std::optional<nlohmann::json> Places::community(const MethodContext& c, int64_t communityId) {
    auto row = c.db.row("SELECT * FROM communities WHERE id = ?", {communityId});
    if (!row) {
        return std::nullopt;
    }
    return communityFromRow(c, std::move(*row));
}

std::optional<nlohmann::json> Places::poi(const MethodContext& c, const std::string& poiId) {
    auto row = c.db.row("SELECT * FROM pois WHERE poi = ?", {poiId});
    if (!row) {
        return std::nullopt;
    }
    auto served = community(c, (*row)["community_id"].get<int64_t>());
    (*row)["community"] = served ? *served : nlohmann::json(nullptr);
    return row;
}

std::optional<int64_t> Places::servingCommunity(const MethodContext& c, double lati, double longi) {
    std::optional<int64_t> best;
    double bestDistance = deliveryRadiusMetres;
    for (const auto& row : c.db.rows("SELECT id, lati, longi FROM communities")) {
        double d = metresBetween(lati, longi, row["lati"].get<double>(), row["longi"].get<double>());
        if (d <= bestDistance) {
            bestDistance = d;
            best = row["id"].get<int64_t>();
        }
    }
    return best;
}

bool Places::partnerServes(const MethodContext& c, int64_t partnerId, int64_t communityId) {
    if (partnerId == 0) {
        return true;
    }
    return c.db.integer("SELECT COUNT(*) FROM partner_communities WHERE partner_id = ? AND community_id = ?",
                        {partnerId, communityId}) > 0;
}

nlohmann::json Places::expressFromRow(const MethodContext& c, nlohmann::json row, int64_t partnerId) {
    int64_t communityId = row["community_id"].get<int64_t>();
    row["deliverable"] = partnerServes(c, partnerId, communityId) ? 1 : 0;
    auto served = community(c, communityId);
    row["community"] = served ? *served : nlohmann::json(nullptr);
    auto point = poi(c, row["poi"].get<std::string>());
    row["poiInfo"] = point ? *point : nlohmann::json(nullptr);
    row.erase("user_id");
    row.erase("create_time");
    return row;
}

std::optional<nlohmann::json> Places::express(const MethodContext& c, int64_t expressId, int64_t partnerId) {
    auto row = c.db.row("SELECT * FROM expresses WHERE id = ? AND user_id = ?", {expressId, c.userId()});
    if (!row) {
        return std::nullopt;
    }
    return expressFromRow(c, std::move(*row), partnerId);
}

nlohmann::json Places::parcelFromRow(const MethodContext& c, nlohmann::json row) {
    int64_t expressId = row["express_id"].get<int64_t>();
    auto address = expressId != 0 ? express(c, expressId, 0) : std::nullopt;
    row["packageExpress"] = address ? *address : nlohmann::json(nullptr);
    row["stewardMobile"] = row["steward_mobile"];
    row.erase("steward_mobile");
    row.erase("express_id");
    return row;
}

nlohmann::json Places::noticeFromRow(const MethodContext& c, nlohmann::json row) {
    row["notice_id"] = row["id"];
    nlohmann::json images = nlohmann::json::parse(row["images"].get<std::string>(), nullptr, false);
    nlohmann::json pictures = nlohmann::json::array();
    if (images.is_array()) {
        for (const auto& name : images) {
            if (name.is_string()) {
                pictures.push_back(c.picture(name.get<std::string>()));
            }
        }
    }
    row["images"] = std::move(pictures);
    auto steward =
        c.db.row("SELECT avatar, community_id, email, gender, id, mobile, name FROM stewards WHERE id = ?",
                 {row["steward_id"].get<int64_t>()});
    if (steward) {
        (*steward)["avatar"] = c.picture((*steward)["avatar"].get<std::string>());
    }
    row["steward"] = steward ? *steward : nlohmann::json(nullptr);
    row.erase("community_id");
    return row;
}

}  // namespace gw
