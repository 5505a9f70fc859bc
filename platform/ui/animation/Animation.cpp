/*
 * Turns elapsed time into a progress from 0 to 1, eased by timing_, which applyProgress writes
 * into the layer state, and reports start and stop to the delegate.
 */
#include "platform/ui/animation/Animation.h"

#include <cmath>

namespace ui {

Animation::~Animation() = default;

// Half a second, three repeats and autoreverse give 3 seconds; a repeat count of zero or less
// plays once.
double Animation::activeDuration(double inheritedDuration) const {
    const double repeats = repeatCount_ > 0 ? repeatCount_ : 1.0;
    if (std::isinf(repeats)) return kForever;
    const double d = !durationSet_ && inheritedDuration > 0 ? inheritedDuration : duration_;
    return d * repeats * (autoreverses_ ? 2.0 : 1.0);
}

void Animation::applyAt(double elapsed, LayerState& state, double inheritedDuration) const {
    const double duration = !durationSet_ && inheritedDuration > 0 ? inheritedDuration : duration_;
    const double t = elapsed - beginTime_;
    const double active = activeDuration(inheritedDuration);
    if (t < 0) {
        if (fillMode_ == FillMode::Backwards || fillMode_ == FillMode::Both)
            applyProgress(timing_.evaluate(0), 0, state);
        return;
    }
    if (t >= active) {
        if (fillMode_ == FillMode::Forwards || fillMode_ == FillMode::Both || !removedOnCompletion_) {
            const double end = autoreverses_ ? 0.0 : 1.0;
            applyProgress(timing_.evaluate(end), end * duration, state);
        }
        return;
    }
    // Reached only with endless repeats; the division below needs a positive duration.
    if (duration <= 0) {
        applyProgress(1.0, 0, state);
        return;
    }
    const double cycle = duration * (autoreverses_ ? 2.0 : 1.0);
    double local = std::fmod(t, cycle) / duration;
    // The way back: with duration 2 and t 3, 1.5 becomes 0.5.
    if (local > 1.0) local = 2.0 - local;
    applyProgress(timing_.evaluate(local), local * duration, state);
}

void Animation::notifyStart() {
    if (delegate_) delegate_->animationDidStart(*this);
}

void Animation::notifyStop(bool finished) {
    if (stopped_) return;
    stopped_ = true;
    // Keeps the animation alive if a callback drops its last owner; it must be owned by a
    // shared_ptr.
    auto self = shared_from_this();
    auto delegate = std::move(delegate_);
    auto completion = std::move(completion_);
    if (delegate) delegate->animationDidStop(*this, finished);
    if (completion) completion(finished);
}

}  // namespace ui
