#pragma once

#include <string>

#include "platform/services/Coordinate.h"

namespace services {

// A province, city or district of the place-search service.
struct District {
    std::string adcode;
    std::string name;
    std::string level;  // "province", "city" or "district"
    std::string citycode;
    std::string parent;  // adcode of the enclosing area; empty for a province
    Coordinate center;
};

}  // namespace services
