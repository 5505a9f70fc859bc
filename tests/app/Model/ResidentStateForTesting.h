#pragma once

#include <cstdint>
#include <string>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "platform/core/ObjectCache.h"

// Puts the resident's state that the goods rules read (city, point, clock offset, network) into a known
// shape.
namespace residentstate {

// A shell whose network state tests choose.
class NetworkShell : public ZOPAppShell {
  public:
    std::int64_t currentNetworkStatus() const override { return status; }
    std::int64_t status = 1;
};

inline void reset() {
    ZOPSettings::sharedInstance().resetForTesting();
    ZOPSettings::objectCache().remove(ZOPSettings::kCityKey);
    ZOPSettings::objectCache().remove(ZOPSettings::kPoiKey);
}

// The current city as the settings keep it, without the side effects of choosing it.
inline void setCity(std::int64_t flashSaleShopId, const std::string& name = "杭州",
                    const std::string& fee = "", const std::string& threshold = "") {
    ZOPCity city;
    city.id = 1;
    city.partner_id = flashSaleShopId;
    city.name = name;
    city.code = "0571";
    city.delivery_fee = fee;
    city.delivery_threshold = threshold;
    ZOPSettings::objectCache().setObject(ZOPSettings::kCityKey, city.archive());
}

// The current map point (in the community) as the settings keep it.
inline void setPoint(std::int64_t isExpress, std::int64_t communityId = 8) {
    ZOPPoi point;
    point.poi = "B0001";
    point.city_code = "0571";
    point.community_id = communityId;
    point.is_express = isExpress;
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
}

}  // namespace residentstate
