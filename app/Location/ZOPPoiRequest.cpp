#include "app/Location/ZOPPoiRequest.h"

// The client drops its answers once it is gone, and this request owns it, so `this` is alive in each answer.
// A block may start the next search of its kind, which ends this request: each block runs from a copy.

void ZOPPoiRequest::onPlaces(const services::PlaceSearchResult& result) {
    const auto block = poiResultBlock;
    if (block) block(result.pois, type);
}

void ZOPPoiRequest::startAround(const services::AroundSearchRequest& request) {
    searcher_.aroundSearch(request, [this](const services::PlaceSearchResult& result) { onPlaces(result); });
}

void ZOPPoiRequest::startKeyword(const services::KeywordSearchRequest& request) {
    searcher_.keywordSearch(request, [this](const services::PlaceSearchResult& result) { onPlaces(result); });
}

void ZOPPoiRequest::startDistrict(const services::DistrictSearchRequest& request) {
    searcher_.districtSearch(request, [this](const std::vector<services::District>& districts) {
        const auto block = pickedLocationBlock;
        if (!districts.empty() && block) block(districts.front().center);
    });
}

void ZOPPoiRequest::startGeocode(const services::ReGeocodeSearchRequest& request) {
    searcher_.reGeocodeSearch(request, [this](const std::optional<services::ReGeocode>& regeocode) {
        const auto block = geocodeBlock;
        if (regeocode && block) block(*regeocode);
    });
}
