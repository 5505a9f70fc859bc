#pragma once

#include <optional>
#include <string>

#include "platform/services/Coordinate.h"

// The URLs that hand a destination to an installed map app. Coordinates are written with eight decimals,
// latitude first. Without a known device position the origin is left out entirely (the app then starts from
// its own position) instead of sending (0, 0).
class ZOPMapHandOff {
  public:
    static constexpr const char* kSourceApplication = "Quilvane";
    static constexpr const char* kBackScheme = "quilvane";

    struct Destination {
        services::Coordinate gcj;  // GCJ-02
        services::Coordinate bd;   // BD-09
        std::string address;
    };

    // The URL for a sheet entry ("google地图", "高德地图", "百度地图"); none for the other entries.
    static std::optional<std::string> urlForApp(const std::string& title, const Destination& destination,
                                                const std::optional<services::Coordinate>& origin);
    // The web map's directions page, for systems whose Maps app takes no map items.
    static std::string webDirectionsUrl(const services::Coordinate& destination);
};
