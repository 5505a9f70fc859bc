#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Location/ZOPPoiRequest.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Model/ZOPPoi.h"

// Every place search of the application and the served-area check. Keeps only the latest request of each
// kind (around, keyword, district, reverse geocoding): a request replaced before its answer arrives delivers
// nothing. Blocks run on the main loop. Main thread only.
class ZOPMapSearchManager {
  public:
    // Place kinds of an around search.
    static constexpr std::int64_t kKindAll = 0;
    static constexpr std::int64_t kKindCommunity = 1;
    static constexpr std::int64_t kKindBuilding = 2;

    // allowed, and the point the server answered with (none when the request failed).
    using AllowBlock = std::function<void(bool allowed, const std::optional<ZOPPoi>& poi)>;

    static ZOPMapSearchManager& sharedManager();

    // The category lists of the three kinds, from the server-tunable parameters "poi_type_all",
    // "poi_type_community" and "poi_type_building" (a built-in default for an empty value); read on the first
    // call only and kept for the life of the process.
    const std::array<std::string, 3>& typeInfo();

    // Places within 10 km of `location`, nearest first, 50 a page.
    void getPOIWithLocation(const services::Coordinate& location, const std::string& keyword,
                            std::int64_t kind, std::int64_t page, ZOPPoiRequest::PoiResultBlock complete);
    // Places of a city by keyword, 20 a page in the service's weighted order; the block gets kind 0.
    void getKeywordSearchWithKeyword(const std::string& keyword, const std::string& cityname,
                                     std::int64_t page, ZOPPoiRequest::PoiResultBlock complete);
    // The centre of the first district of that name; nothing when none is found.
    void getDistrictLocationWithName(const std::string& name, ZOPPoiRequest::PickedLocationBlock complete);
    // The address of a point; nothing when the service knows none.
    void getGeocodeWithLocation(const services::Coordinate& location, ZOPPoiRequest::GeocodeBlock complete);

    // Asks the server whether `place` lies in a served community (`partnerId` 0: served at all). A failed
    // request, an answer that is not a point and a point without delivery are all refusals. Returns the
    // running request.
    ZOPNetAPIManager::Task checkIsPoiAllow(const services::Place& place, std::int64_t partnerId,
                                           AllowBlock complete);

    // Tests: forgets the type lists and every running request.
    void resetForTesting();

  private:
    ZOPMapSearchManager() = default;

    std::optional<std::array<std::string, 3>> typeInfo_;
    std::unique_ptr<ZOPPoiRequest> poiRequest_;
    std::unique_ptr<ZOPPoiRequest> locationRequest_;
    std::unique_ptr<ZOPPoiRequest> geocodeRequest_;
    std::unique_ptr<ZOPPoiRequest> keywordRequest_;
};
