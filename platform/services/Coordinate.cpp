#include "platform/services/Coordinate.h"

#include <cmath>
#include <numbers>

namespace services {

double distanceInMeters(const Coordinate& a, const Coordinate& b) {
    constexpr double kEarthRadius = 6371000.0;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
    const double dLat = radians(b.latitude - a.latitude);
    const double dLng = radians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(radians(a.latitude)) *
                                                                   std::cos(radians(b.latitude)) *
                                                                   std::sin(dLng / 2) * std::sin(dLng / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace services
