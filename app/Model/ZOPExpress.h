#pragma once

#include <cstdint>
#include <string>

#include "app/Model/ZOPBaseModel.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPPoi.h"

// A delivery address of the user.
class ZOPExpress : public ZOPBaseModel<ZOPExpress> {
  public:
    std::int64_t id = 0;
    std::string name;     // receiver
    std::string mobile;   // receiver's phone
    std::string express;  // the address text
    std::int64_t community_id = 0;
    std::string part;  // part of the estate
    std::string building;
    std::int64_t unit = 0;
    std::int64_t room = 0;
    std::int64_t deliverable = 0;  // whether the shop in question delivers here
    std::int64_t express_type = 0;
    std::string poi;  // identifier of the address's map point
    ZOPCommunity community;
    ZOPPoi poiInfo;  // the address's map point with its community; choosing the address makes it current

    QV_JSON_FIELDS(id, name, mobile, express, community_id, part, building, unit, room, deliverable,
                   express_type, poi, community, poiInfo)
};
