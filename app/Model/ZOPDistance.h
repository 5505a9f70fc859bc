#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/Coordinate.h"

// The distance texts shown beside shops and communities.
class ZOPDistance {
  public:
    // "%zd米" up to 999 metres, "%.1f公里" above.
    static std::string text(std::int64_t meters);
    // The distance from `here` to a point; "" without a position.
    static std::string from(const std::optional<services::Coordinate>& here, double latitude,
                            double longitude);
};
