/*
 * Turns each kind of place query into a service request and runs it in a ZOPPoiRequest of its own.
 * The four searches follow the same steps: fill in the request, replace the object in that kind's
 * slot, attach the block, then start. With a slot for each kind, a new keyword search leaves a
 * running around search alone. The served-area check uses no slot: it goes to the network manager
 * and hands the task back to the caller.
 */
#include "app/Location/ZOPMapSearchManager.h"

#include <utility>

#include "platform/services/Analytics.h"

namespace {

constexpr int kAroundRadius = 10000;
constexpr int kAroundPageSize = 50;
constexpr int kGeocodeRadius = 10000;

std::string parameterOr(const char* key, const char* fallback) {
    std::string value = services::Analytics::shared().configParams(key);
    // An empty value counts as not configured, so a list cannot be switched off by emptying its
    // parameter.
    return value.empty() ? std::string(fallback) : value;
}

// Replaces the request held in `slot` (dropping the old one's answer) and returns the new one.
ZOPPoiRequest& replace(std::unique_ptr<ZOPPoiRequest>& slot) {
    // The assignment destroys the previous request. The returned reference is good only until the
    // slot is replaced again or reset.
    slot = std::make_unique<ZOPPoiRequest>();
    return *slot;
}

}  // namespace

ZOPMapSearchManager& ZOPMapSearchManager::sharedManager() {
    static ZOPMapSearchManager manager;
    return manager;
}

const std::array<std::string, 3>& ZOPMapSearchManager::typeInfo() {
    if (!typeInfo_) {
        // The order must match kKindAll, kKindCommunity and kKindBuilding, since callers index the
        // array by kind.
        typeInfo_ = std::array<std::string, 3>{
            parameterOr("poi_type_all", "01|02|03|04|05|06|08|09|10|12|13|14|17|99"),
            parameterOr("poi_type_community", "1203"),
            parameterOr("poi_type_building", "1201|1202|14"),
        };
    }
    return *typeInfo_;
}

void ZOPMapSearchManager::getPOIWithLocation(const services::Coordinate& location, const std::string& keyword,
                                             std::int64_t kind, std::int64_t page,
                                             ZOPPoiRequest::PoiResultBlock complete) {
    services::AroundSearchRequest request;
    request.location = location;
    request.keywords = keyword;
    // at() throws for a kind outside 0 to 2; a negative one becomes a huge index and throws too.
    request.types = typeInfo().at(static_cast<std::size_t>(kind));
    request.radius = kAroundRadius;
    request.sortrule = 0;
    request.page = static_cast<int>(page);
    request.offset = kAroundPageSize;
    request.requireExtension = true;
    auto& poiRequest = replace(poiRequest_);
    poiRequest.type = kind;
    // Attached before the start, so that the request has its block whenever the answer comes.
    poiRequest.poiResultBlock = std::move(complete);
    poiRequest.startAround(request);
}

void ZOPMapSearchManager::getKeywordSearchWithKeyword(const std::string& keyword, const std::string& cityname,
                                                      std::int64_t page,
                                                      ZOPPoiRequest::PoiResultBlock complete) {
    services::KeywordSearchRequest request;
    request.keywords = keyword;
    request.city = cityname;
    request.page = static_cast<int>(page);
    request.requireExtension = true;
    // A keyword search covers the full category list, whichever tab is selected in the picker.
    request.types = typeInfo()[kKindAll];
    auto& keywordRequest = replace(keywordRequest_);
    keywordRequest.poiResultBlock = std::move(complete);
    keywordRequest.startKeyword(request);
}

void ZOPMapSearchManager::getDistrictLocationWithName(const std::string& name,
                                                      ZOPPoiRequest::PickedLocationBlock complete) {
    services::DistrictSearchRequest request;
    request.keywords = name;
    request.requireExtension = true;
    auto& locationRequest = replace(locationRequest_);
    locationRequest.pickedLocationBlock = std::move(complete);
    locationRequest.startDistrict(request);
}

void ZOPMapSearchManager::getGeocodeWithLocation(const services::Coordinate& location,
                                                 ZOPPoiRequest::GeocodeBlock complete) {
    services::ReGeocodeSearchRequest request;
    request.location = location;
    request.radius = kGeocodeRadius;
    request.requireExtension = true;
    auto& geocodeRequest = replace(geocodeRequest_);
    geocodeRequest.geocodeBlock = std::move(complete);
    geocodeRequest.startGeocode(request);
}

ZOPNetAPIManager::Task ZOPMapSearchManager::checkIsPoiAllow(const services::Place& place,
                                                            std::int64_t partnerId, AllowBlock complete) {
    return ZOPNetAPIManager::sharedManager().getCommunityWithPickedPoi(
        place, partnerId,
        [complete = std::move(complete)](const std::optional<ZOPPoi>& poi, const ZOPNetAPIManager::Error&) {
            if (!complete) return;
            // A point with support_delivery 0 is refused but still handed over, so the caller can
            // tell it from a failed request, which brings no point. The error itself is not passed
            // on.
            complete(poi && poi->support_delivery != 0, poi);
        });
}

void ZOPMapSearchManager::resetForTesting() {
    // Makes the next typeInfo call read the parameters anew.
    typeInfo_.reset();
    poiRequest_.reset();
    locationRequest_.reset();
    geocodeRequest_.reset();
    keywordRequest_.reset();
}
