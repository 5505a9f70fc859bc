#pragma once

#include <string>
#include <vector>

#include "platform/services/Place.h"

namespace services {

// The address of a point as reverse geocoding finds it.
struct ReGeocode {
    std::string formattedAddress;
    std::string country;
    std::string province;
    std::string city;
    std::string citycode;
    std::string district;
    std::string adcode;
    std::string street;
    std::string number;
    std::string poiName;      // the nearest point of interest
    std::vector<Place> pois;  // nearby points of interest, nearest first (extended answers only)
};

}  // namespace services
