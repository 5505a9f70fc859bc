#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/District.h"
#include "platform/services/PlaceData.h"
#include "platform/services/PlaceSearchRequests.h"
#include "platform/services/ReGeocode.h"

namespace services {

// The place-search client: searches around a point, by keyword, for areas and for the address of a point,
// answered from the place data. Answers come on the main loop; a client that is gone by then drops them. A
// request with invalid settings is answered through the error callback. Tests see every search asked.
class PlaceSearch {
  public:
    using ErrorCallback = std::function<void(const std::string& message)>;

    PlaceSearch();
    explicit PlaceSearch(const PlaceData& data);
    PlaceSearch(const PlaceSearch&) = delete;
    PlaceSearch& operator=(const PlaceSearch&) = delete;

    void aroundSearch(const AroundSearchRequest& request, std::function<void(const PlaceSearchResult&)> done,
                      ErrorCallback failed = {});
    void keywordSearch(const KeywordSearchRequest& request,
                       std::function<void(const PlaceSearchResult&)> done, ErrorCallback failed = {});
    void districtSearch(const DistrictSearchRequest& request,
                        std::function<void(const std::vector<District>&)> done, ErrorCallback failed = {});
    // Answers nothing (an empty optional) for a point outside every known area.
    void reGeocodeSearch(const ReGeocodeSearchRequest& request,
                         std::function<void(const std::optional<ReGeocode>&)> done,
                         ErrorCallback failed = {});

    // The service's API key, given once at launch (the stand-in keeps it for tests to see).
    static void setApiKey(const std::string& key) { apiKeyStore() = key; }
    static const std::string& apiKey() { return apiKeyStore(); }

    // Every search asked of any client, oldest first: {"search": kind, ...its settings}.
    static std::vector<nlohmann::json>& asked();

  private:
    static std::string& apiKeyStore() {
        static std::string key;
        return key;
    }
    template <typename Result>
    void answer(std::function<void(const Result&)> done, Result result);
    void refuse(ErrorCallback failed, std::string message);

    const PlaceData& data_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
