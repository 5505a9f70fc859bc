#pragma once

namespace ui {

// A width and height in points.
struct Size {
    double width = 0.0;
    double height = 0.0;

    constexpr Size() = default;
    constexpr Size(double w, double h) : width(w), height(h) {}

    constexpr Size operator*(double f) const { return {width * f, height * f}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr bool isEmpty() const { return width <= 0.0 || height <= 0.0; }
};

}  // namespace ui
