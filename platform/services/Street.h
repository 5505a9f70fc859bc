#pragma once

#include <string>
#include <vector>

#include "platform/services/Coordinate.h"

namespace services {

// A street of the place data: its name and its course; streets meet where they share a point.
struct Street {
    std::string name;
    std::vector<Coordinate> points;
};

}  // namespace services
