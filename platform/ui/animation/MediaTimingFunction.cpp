/*
 * Maps elapsed time to progress along a cubic curve, by finding the curve parameter whose x is the
 * time and returning its y.
 */
#include "platform/ui/animation/MediaTimingFunction.h"

#include <algorithm>
#include <cmath>

namespace ui {

MediaTimingFunction MediaTimingFunction::named(const std::string& name) {
    if (name == "easeIn") return easeIn();
    if (name == "easeOut") return easeOut();
    if (name == "easeInEaseOut") return easeInEaseOut();
    if (name == "default") return systemDefault();
    return linear();
}

double MediaTimingFunction::evaluate(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    auto bez = [](double a, double b, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
    };
    // The straight line needs no search and returns t exactly.
    if (c1_ == Point(0, 0) && c2_ == Point(1, 1)) {
        return t;
    }
    // Solve x(s) = t by bisection (x is monotonic for control x values in [0, 1]), then read y(s).
    double lo = 0, hi = 1, s = t;
    // Fifty halvings shrink the interval to about 1e-15, so the loop ends even if the tolerance is
    // never met.
    for (int i = 0; i < 50; ++i) {
        s = (lo + hi) / 2;
        const double x = bez(c1_.x, c2_.x, s);
        if (std::abs(x - t) < 1e-9) break;
        if (x < t)
            lo = s;
        else
            hi = s;
    }
    return bez(c1_.y, c2_.y, s);
}

}  // namespace ui
