#pragma once

#include <cstdint>
#include <string>

#include "app/Model/ZOPBaseModel.h"
#include "app/Model/ZOPCommunity.h"

namespace services {
struct Place;
}

// A map point and what the server knows about it; also the resident's current point.
class ZOPPoi : public ZOPBaseModel<ZOPPoi> {
  public:
    std::int64_t id = 0;
    std::string poi;  // the map service's identifier; equal strings are the same point
    std::string name;
    std::string type;
    std::string type_code;
    std::string biz_type;
    std::string address;
    std::string location;
    std::int64_t distance = 0;  // metres
    std::string tel;
    std::string pcode;  // province
    std::string pname;
    std::string city_code;
    std::string city_name;
    std::string adcode;  // district
    std::string adname;
    double lati = 0.0;  // GCJ-02
    double longi = 0.0;
    std::int64_t community_id = 0;  // the community that serves the point; 0 when none
    std::int64_t support_delivery = 0;
    std::int64_t create_time = 0;  // seconds since 1970
    std::int64_t is_community = 0;
    std::int64_t is_express = 0;  // non-zero inside the flash-sale shop's courier delivery area
    ZOPCommunity community;

    // A point made from a place-search result when the server's answer for it cannot be used: only the name
    // is taken, and it is not served.
    static ZOPPoi initWithAmapPoi(const services::Place& place);

    QV_JSON_FIELDS(id, poi, name, type, type_code, biz_type, address, location, distance, tel, pcode, pname,
                   city_code, city_name, adcode, adname, lati, longi, community_id, support_delivery,
                   create_time, is_community, is_express, community)
};
