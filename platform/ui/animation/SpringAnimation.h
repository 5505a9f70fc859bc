#pragma once

#include "platform/ui/animation/BasicAnimation.h"

namespace ui {

// A basic animation that moves like a damped spring: a damping ratio below 1 overshoots and settles, and the
// initial velocity (in whole distances per second) gives it a push. Its progress reaches the end at its
// duration.
class SpringAnimation : public BasicAnimation {
  public:
    using BasicAnimation::BasicAnimation;

    double dampingRatio() const { return damping_; }
    void setDampingRatio(double ratio) { damping_ = ratio; }
    double initialVelocity() const { return velocity_; }
    void setInitialVelocity(double velocity) { velocity_ = velocity; }

  protected:
    double shape(double progress, double time) const override;

  private:
    double damping_ = 1.0;
    double velocity_ = 0.0;
};

}  // namespace ui
