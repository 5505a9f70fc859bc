/*
 * Converts points between the two datums in polar form, with a small periodic change of radius and
 * angle and a fixed shift of 0.0065 degrees of longitude and 0.006 of latitude.
 */
#include "app/Location/ZOPCoordinateDatums.h"

#include <cmath>

namespace {

constexpr double kXPi = 3.14159265358979324 * 3000.0 / 180.0;

}  // namespace

services::Coordinate gcj02ToBd09(const services::Coordinate& gcj) {
    const double x = gcj.longitude;
    const double y = gcj.latitude;
    const double z = std::sqrt(x * x + y * y) + 0.00002 * std::sin(y * kXPi);
    const double theta = std::atan2(y, x) + 0.000003 * std::cos(x * kXPi);
    // Latitude is the first field, so the sine part comes first.
    return {z * std::sin(theta) + 0.006, z * std::cos(theta) + 0.0065};
}

services::Coordinate bd09ToGcj02(const services::Coordinate& bd) {
    // The shift was added last on the way there, so it comes off first here.
    const double x = bd.longitude - 0.0065;
    const double y = bd.latitude - 0.006;
    const double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kXPi);
    const double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kXPi);
    return {z * std::sin(theta), z * std::cos(theta)};
}
