#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/services/Coordinate.h"
#include "platform/services/Place.h"
#include "platform/services/PlaceSearch.h"
#include "platform/services/ReGeocode.h"

// One place search: owns its own search client and hands the client's answer to the caller's block. When the
// request goes away before the answer arrives, its client goes with it and the answer is dropped.
class ZOPPoiRequest {
  public:
    using PoiResultBlock = std::function<void(const std::vector<services::Place>& places, std::int64_t kind)>;
    using PickedLocationBlock = std::function<void(const services::Coordinate& centre)>;
    using GeocodeBlock = std::function<void(const services::ReGeocode& regeocode)>;

    ZOPPoiRequest() = default;
    ZOPPoiRequest(const ZOPPoiRequest&) = delete;
    ZOPPoiRequest& operator=(const ZOPPoiRequest&) = delete;

    services::PlaceSearch& searcher() { return searcher_; }

    std::int64_t type = 0;
    PoiResultBlock poiResultBlock;
    PickedLocationBlock pickedLocationBlock;
    GeocodeBlock geocodeBlock;

    void startAround(const services::AroundSearchRequest& request);
    void startKeyword(const services::KeywordSearchRequest& request);
    void startDistrict(const services::DistrictSearchRequest& request);
    void startGeocode(const services::ReGeocodeSearchRequest& request);

  private:
    void onPlaces(const services::PlaceSearchResult& result);

    services::PlaceSearch searcher_;
};
