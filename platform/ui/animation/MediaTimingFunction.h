#pragma once

#include <string>

#include "platform/ui/geometry/Point.h"

namespace ui {

// The pace of an animation: a cubic curve from (0, 0) to (1, 1) through two control points, mapping elapsed
// time to progress.
class MediaTimingFunction {
  public:
    MediaTimingFunction() = default;  // linear
    MediaTimingFunction(Point control1, Point control2) : c1_(control1), c2_(control2) {}

    static MediaTimingFunction linear() { return {}; }
    static MediaTimingFunction easeIn() { return {{0.42, 0.0}, {1.0, 1.0}}; }
    static MediaTimingFunction easeOut() { return {{0.0, 0.0}, {0.58, 1.0}}; }
    static MediaTimingFunction easeInEaseOut() { return {{0.42, 0.0}, {0.58, 1.0}}; }
    static MediaTimingFunction systemDefault() { return {{0.25, 0.1}, {0.25, 1.0}}; }
    // By name: "linear", "easeIn", "easeOut", "easeInEaseOut", "default"; anything else is linear.
    static MediaTimingFunction named(const std::string& name);

    // Progress (0 to 1) at elapsed fraction t (0 to 1).
    double evaluate(double t) const;
    Point control1() const { return c1_; }
    Point control2() const { return c2_; }

  private:
    Point c1_{0.0, 0.0};
    Point c2_{1.0, 1.0};
};

}  // namespace ui
