#pragma once

namespace ui {

// The motion of a released scroll view along one axis, as a function of the seconds since release: either a
// deceleration that loses a fixed share of its speed every millisecond (stopping at, or bouncing off, the
// ends of the scrollable range), or a critically damped settle onto a target offset (paging, and the return
// from an overscroll). Velocities are in points per second of the content offset.
class ScrollMotion {
  public:
    static constexpr double kNormalRate = 0.998;  // share of speed kept per millisecond
    static constexpr double kFastRate = 0.99;

    static ScrollMotion decelerating(double start, double velocity, double minOffset, double maxOffset,
                                     bool bounces, double rate = kNormalRate);
    static ScrollMotion settling(double start, double velocity, double target);

    double offsetAt(double t) const;
    double duration() const { return duration_; }
    double finalOffset() const { return offsetAt(duration_); }

  private:
    double decelOffset(double t) const;
    double springOffset(double t) const;

    // Deceleration phase, [0, decelEnd_).
    double start_ = 0.0;
    double velocity_ = 0.0;
    double logRate_ = 0.0;  // 1000 * ln(rate), negative
    double decelEnd_ = 0.0;
    // Spring phase, [springStart_, duration_].
    bool hasSpring_ = false;
    double springStart_ = 0.0;
    double springTarget_ = 0.0;
    double springOffset0_ = 0.0;  // distance from the target when the spring starts
    double springVelocity0_ = 0.0;
    double duration_ = 0.0;
};

}  // namespace ui
