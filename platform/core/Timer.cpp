#include "platform/core/Timer.h"

#include <algorithm>
#include <cmath>

namespace core {

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback, RunLoop& loop) {
    auto timer = std::make_shared<Timer>(loop, interval, repeats, std::move(callback));
    timer->arm(timer->interval_);
    return timer;
}

Timer::Timer(RunLoop& loop, double interval, bool repeats, Callback callback)
    : loop_(loop),
      interval_(repeats ? std::max(interval, kMinimumInterval) : std::max(interval, 0.0)),
      repeats_(repeats),
      callback_(std::move(callback)) {}

Timer::~Timer() {
    if (pending_) loop_.cancel(pending_);
}

void Timer::arm(double delay) {
    due_ = loop_.now() + delay;
    // The loop holds the timer while it is scheduled, so a timer with no other owner still fires.
    pending_ = loop_.schedule(delay, [self = shared_from_this()] { self->onDue(); });
}

void Timer::onDue() {
    pending_ = 0;
    if (!valid_) return;
    if (repeats_) {
        // Next firing on the original grid; fires missed while the loop was busy are skipped, not bunched.
        double next = due_ + interval_;
        const double current = loop_.now();
        if (next <= current) next += std::ceil((current - next) / interval_ + 1e-9) * interval_;
        due_ = next;
        pending_ = loop_.schedule(next - current, [self = shared_from_this()] { self->onDue(); });
    } else {
        valid_ = false;
    }
    if (callback_) {
        auto keep = shared_from_this();
        auto callback = callback_;  // the callback may invalidate (and clear) the timer
        callback(*this);
    }
    if (!valid_) callback_ = nullptr;
}

void Timer::fire() {
    if (!valid_) return;
    if (!repeats_) invalidate();
    auto keep = shared_from_this();
    if (callback_) {
        auto callback = callback_;
        callback(*this);
    }
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    if (pending_) {
        loop_.cancel(pending_);
        pending_ = 0;
    }
}

}  // namespace core
