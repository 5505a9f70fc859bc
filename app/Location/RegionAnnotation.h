#pragma once

#include <cstdint>
#include <string>

#include "platform/services/Coordinate.h"

// The destination pin of the shop map: its callout's two lines and state (3 looking up, 4 found, 5 not
// found).
class RegionAnnotation {
  public:
    static constexpr std::int32_t kStateLookingUp = 3;
    static constexpr std::int32_t kStateFound = 4;
    static constexpr std::int32_t kStateNotFound = 5;

    std::string title;
    std::string subtitle;
    services::Coordinate coordinate;
    std::int32_t annotationStatus = kStateFound;
};
