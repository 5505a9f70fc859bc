#include "platform/ui/animation/SpringAnimation.h"

#include <algorithm>
#include <cmath>

namespace ui {

double SpringAnimation::shape(double, double time) const {
    if (duration_ <= 0) return 1.0;
    const double t = std::clamp(time / duration_, 0.0, 1.0);
    if (t >= 1.0) return 1.0;
    // Natural frequency chosen so the spring has settled (to under 0.1%) at the end of the duration.
    const double zeta = std::clamp(damping_, 0.01, 1.0);
    const double omega = 6.9 / zeta;           // e^(-zeta * omega) ~ 0.001
    const double v0 = -velocity_ * duration_;  // displacement starts at -1 and moves at the given velocity
    double x = 0;
    if (zeta < 1.0) {
        const double wd = omega * std::sqrt(1 - zeta * zeta);
        const double a = -1.0;
        const double b = (v0 + zeta * omega * a) / wd;
        x = std::exp(-zeta * omega * t) * (a * std::cos(wd * t) + b * std::sin(wd * t));
    } else {
        const double a = -1.0;
        const double b = v0 + omega * a;
        x = std::exp(-omega * t) * (a + b * t);
    }
    return 1.0 + x;
}

}  // namespace ui
