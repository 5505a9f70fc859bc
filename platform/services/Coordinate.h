#pragma once

namespace services {

// A point on the map in GCJ-02 degrees.
struct Coordinate {
    double latitude = 0.0;
    double longitude = 0.0;

    bool operator==(const Coordinate&) const = default;
};

// The great-circle distance between two points in metres.
double distanceInMeters(const Coordinate& a, const Coordinate& b);

}  // namespace services
