/*
 * Turns run-loop time into eased progress: the constructor shows progress 0 and starts a repeating
 * timer, tick() feeds the step callback, and finish() ends the movement for timer and callers
 * alike.
 */
#include "platform/ui/controllers/ScreenTransition.h"

#include <algorithm>
#include <cmath>

namespace ui {

ScreenTransition::ScreenTransition(bool animated, Step step, Done done, double duration)
    : step_(std::move(step)), done_(std::move(done)), duration_(duration) {
    if (!animated || duration_ <= 0.0) {
        finish();
        return;
    }
    if (step_) step_(0.0);
    start_ = core::RunLoop::main().now();
    timer_ = core::Timer::scheduled(kFrame, true, [this](core::Timer&) { tick(); });
}

ScreenTransition::~ScreenTransition() {
    if (timer_) timer_->invalidate();
}

double ScreenTransition::ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(t * M_PI);
}

void ScreenTransition::tick() {
    const double t = (core::RunLoop::main().now() - start_) / duration_;
    if (t >= 1.0) {
        finish();
        return;
    }
    if (step_) step_(ease(t));
}

void ScreenTransition::finish() {
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
    // Both callbacks move to locals before either runs, so another finish() finds them empty, and
    // `done` may even destroy this object.
    Step step = std::move(step_);
    Done done = std::move(done_);
    step_ = nullptr;
    done_ = nullptr;
    if (step) step(1.0);
    if (done) done();
}

}  // namespace ui
