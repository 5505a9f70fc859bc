#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Coordinate.h"

namespace services {

// A place handed to the system Maps app: the device's own position, or a point with a name.
struct MapItem {
    bool isCurrentLocation = false;
    Coordinate coordinate;
    std::string name;
};

// The system Maps app, opened with map items and launch options ("directionsMode": "driving" or "walking",
// "showsTraffic"). The stand-in logs and keeps each opening for tests and shows where the route leads
// (MapAppNotice).
class MapsApp {
  public:
    struct Opening {
        std::vector<MapItem> items;
        nlohmann::json launchOptions;
    };

    static constexpr const char* kAppName = "地图";

    static MapsApp& shared();

    bool openMapsWithItems(const std::vector<MapItem>& items, const nlohmann::json& launchOptions);
    const std::vector<Opening>& openings() const { return openings_; }
    void resetForTesting() { openings_.clear(); }

  private:
    std::vector<Opening> openings_;
};

}  // namespace services
