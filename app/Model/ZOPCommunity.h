#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Model/ZOPBaseModel.h"
#include "platform/services/Coordinate.h"

// A residential community.
class ZOPCommunity : public ZOPBaseModel<ZOPCommunity> {
  public:
    std::int64_t id = 0;
    std::int64_t city_id = 0;
    std::string title;  // name
    std::string address;
    std::string property_phone;  // phone of the property management
    std::string property_name;
    std::string stewardurl;  // address of the steward page
    std::string avatar;
    std::string headpic;  // header picture of the community page
    std::string launchpic;
    std::int64_t hasCommunityInfo = 0;
    double lati = 0.0;
    double longi = 0.0;

    // The distance from a position (the device's last one: ZOPResidentState::distance): "" without one,
    // "%zd米" up to 999 metres, "%.1f公里" above.
    std::string distance(const std::optional<services::Coordinate>& here) const;

    QV_JSON_FIELDS(id, city_id, title, address, property_phone, property_name, stewardurl, avatar, headpic,
                   launchpic, hasCommunityInfo, lati, longi)
};
