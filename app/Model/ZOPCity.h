#pragma once

#include <cstdint>
#include <string>

#include "app/Model/ZOPBaseModel.h"

// A city.
class ZOPCity : public ZOPBaseModel<ZOPCity> {
  public:
    std::int64_t id = 0;
    std::int64_t partner_id = 0;  // the city's flash-sale shop; 0 when it has none
    std::string name;
    std::string code;  // compared with a point's city_code to tell whether the point lies in another city
    std::string prefix_name;
    std::string whole_name;
    std::int64_t support_vuz = 0;  // whether the flash-sale shop serves the city
    std::int64_t is_open = 0;
    std::int64_t province_id = 0;
    double latitude = 0.0;
    double longitude = 0.0;
    std::string delivery_fee;        // the flash-sale shop's courier delivery fee here
    std::string delivery_threshold;  // the order amount from which that delivery is free

    QV_JSON_FIELDS(id, partner_id, name, code, prefix_name, whole_name, support_vuz, is_open, province_id,
                   latitude, longitude, delivery_fee, delivery_threshold)
};
