/*
 * Words a distance in metres or kilometres, measuring it first when given a position and a point.
 */
#include "app/Model/ZOPDistance.h"

#include <fmt/format.h>

std::string ZOPDistance::text(std::int64_t meters) {
    if (meters > 999) return fmt::format("{:.1f}公里", static_cast<double>(meters) / 1000.0);
    return fmt::format("{}米", meters);
}

std::string ZOPDistance::from(const std::optional<services::Coordinate>& here, double latitude,
                              double longitude) {
    if (!here) return "";
    const double meters = services::distanceInMeters(*here, services::Coordinate{latitude, longitude});
    // The cast drops the fraction before the unit is chosen, so 999.9 metres reads "999米", not
    // "1.0公里".
    return text(static_cast<std::int64_t>(meters));
}
