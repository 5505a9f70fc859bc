#pragma once

#include <vector>

#include "platform/services/Coordinate.h"
#include "platform/ui/drawing/Color.h"

namespace services {

// A line over the map (a route), in map coordinates.
struct MapPolyline {
    std::vector<Coordinate> points;
};

// How a map draws a polyline.
struct PolylineRenderer {
    ui::Color strokeColor = ui::Color::rgb255(22, 150, 230);
    double lineWidth = 3.0;
};

}  // namespace services
