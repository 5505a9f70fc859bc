#pragma once

namespace ui {

// Distances in from each edge of a rectangle, in points.
struct EdgeInsets {
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;

    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(double t, double l, double b, double r) : top(t), left(l), bottom(b), right(r) {}
    constexpr bool operator==(const EdgeInsets&) const = default;
};

}  // namespace ui
