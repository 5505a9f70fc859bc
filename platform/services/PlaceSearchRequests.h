#pragma once

#include <string>
#include <vector>

#include "platform/services/Coordinate.h"
#include "platform/services/Place.h"

namespace services {

// Points of interest within `radius` metres of `location`. `keywords` and `types` (category codes, whole or
// leading digits) may each list alternatives joined by "|"; empty means any, and the blanks around a keyword
// (Unicode white space, the ideographic space too) do not count. Sort rule 0 orders by distance, 1 (the
// default) by weight (name matches first, then distance). Pages count from 1.
struct AroundSearchRequest {
    Coordinate location;
    std::string keywords;
    std::string types;
    int radius = 3000;
    int sortrule = 1;
    int page = 1;
    int offset = 20;  // places a page, 1 to 50
    bool requireExtension = false;
};

// Points of interest whose name, address or type holds a keyword; places of `city` (a name, city code or
// adcode) come first, and only they when `cityLimit` is set.
struct KeywordSearchRequest {
    std::string keywords;
    std::string city;
    std::string types;
    bool cityLimit = false;
    int page = 1;
    int offset = 20;
    bool requireExtension = false;
};

// Areas by name (exact names first, then names that hold the text).
struct DistrictSearchRequest {
    std::string keywords;
    bool requireExtension = false;
};

struct ReGeocodeSearchRequest {
    Coordinate location;
    int radius = 1000;
    bool requireExtension = false;
};

// One page of places and the number of places found in all.
struct PlaceSearchResult {
    int count = 0;
    std::vector<Place> pois;
};

}  // namespace services
