#include "app/Location/ZOPPoiRequest.h"

// The client drops its answers once it is gone, and this request owns it, so `this` is alive in each answer.

void ZOPPoiRequest::onPlaces(const services::PlaceSearchResult& result) {
    if (poiResultBlock) poiResultBlock(result.pois, type);
}

void ZOPPoiRequest::startAround(const services::AroundSearchRequest& request) {
    searcher_.aroundSearch(request, [this](const services::PlaceSearchResult& result) { onPlaces(result); });
}

void ZOPPoiRequest::startKeyword(const services::KeywordSearchRequest& request) {
    searcher_.keywordSearch(request, [this](const services::PlaceSearchResult& result) { onPlaces(result); });
}

void ZOPPoiRequest::startDistrict(const services::DistrictSearchRequest& request) {
    searcher_.districtSearch(request, [this](const std::vector<services::District>& districts) {
        if (!districts.empty() && pickedLocationBlock) pickedLocationBlock(districts.front().center);
    });
}

void ZOPPoiRequest::startGeocode(const services::ReGeocodeSearchRequest& request) {
    searcher_.reGeocodeSearch(request, [this](const std::optional<services::ReGeocode>& regeocode) {
        if (regeocode && geocodeBlock) geocodeBlock(*regeocode);
    });
}
