#include "platform/ui/lists/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kStopSpeed = 1.0;     // points per second below which a deceleration ends
constexpr double kSpringOmega = 14.0;  // stiffness of the settle (critically damped)
constexpr double kSpringRest = 0.25;   // points from the target at which a settle ends
constexpr double kMaxSpringTime = 2.0;

// The time a critically damped spring that starts `d0` from its target with velocity `v0` needs to stay
// within kSpringRest of it.
double springDuration(double d0, double v0) {
    if (std::abs(d0) < kSpringRest && std::abs(v0) < kStopSpeed) return 0.0;
    const double step = 1.0 / 240.0;
    double lastOutside = 0.0;
    for (double t = 0.0; t <= kMaxSpringTime; t += step) {
        const double x = (d0 + (v0 + kSpringOmega * d0) * t) * std::exp(-kSpringOmega * t);
        if (std::abs(x) >= kSpringRest) lastOutside = t;
    }
    return std::min(kMaxSpringTime, lastOutside + step);
}

}  // namespace

ScrollMotion ScrollMotion::decelerating(double start, double velocity, double minOffset, double maxOffset,
                                        bool bounces, double rate) {
    ScrollMotion m;
    maxOffset = std::max(minOffset, maxOffset);
    rate = std::clamp(rate, 0.5, 0.99999);
    m.start_ = start;
    m.velocity_ = velocity;
    m.logRate_ = 1000.0 * std::log(rate);

    // Released beyond an end: go straight back to it.
    if (start < minOffset || start > maxOffset) {
        const double edge = start < minOffset ? minOffset : maxOffset;
        if (!bounces) return settling(edge, 0.0, edge);
        return settling(start, velocity, edge);
    }

    const double speed = std::abs(velocity);
    m.decelEnd_ = speed > kStopSpeed ? std::log(kStopSpeed / speed) / m.logRate_ : 0.0;
    m.duration_ = m.decelEnd_;

    const double resting = m.decelOffset(m.decelEnd_);
    if (resting >= minOffset && resting <= maxOffset) return m;

    // The deceleration would carry past an end: find when it gets there.
    const double edge = resting < minOffset ? minOffset : maxOffset;
    const double ratio = 1.0 + (edge - start) * m.logRate_ / velocity;  // rate^(1000 t) at the crossing
    const double crossing = ratio > 0.0 ? std::log(ratio) / m.logRate_ : 0.0;
    m.decelEnd_ = std::max(0.0, crossing);
    m.hasSpring_ = true;
    m.springStart_ = m.decelEnd_;
    m.springTarget_ = edge;
    m.springOffset0_ = 0.0;
    m.springVelocity0_ = bounces ? velocity * std::exp(m.logRate_ * m.decelEnd_) : 0.0;
    m.duration_ = m.springStart_ + springDuration(0.0, m.springVelocity0_);
    return m;
}

ScrollMotion ScrollMotion::settling(double start, double velocity, double target) {
    ScrollMotion m;
    m.start_ = start;
    m.hasSpring_ = true;
    m.springTarget_ = target;
    m.springOffset0_ = start - target;
    m.springVelocity0_ = velocity;
    m.duration_ = springDuration(m.springOffset0_, velocity);
    return m;
}

double ScrollMotion::decelOffset(double t) const {
    if (velocity_ == 0.0 || logRate_ == 0.0) return start_;
    return start_ + velocity_ * (std::exp(logRate_ * t) - 1.0) / logRate_;
}

double ScrollMotion::springOffset(double t) const {
    const double d = (springOffset0_ + (springVelocity0_ + kSpringOmega * springOffset0_) * t) *
                     std::exp(-kSpringOmega * t);
    return springTarget_ + d;
}

double ScrollMotion::offsetAt(double t) const {
    t = std::clamp(t, 0.0, duration_);
    if (!hasSpring_) return decelOffset(t);
    if (t < springStart_) return decelOffset(t);
    if (t >= duration_) return springTarget_;
    return springOffset(t - springStart_);
}

}  // namespace ui
