/*
 * Counts down with single-shot timers, each set for the moment the shown text must change. While
 * counting, deadline_ holds the truth and the time left is computed from the clock; while stopped,
 * left_ does. start turns left_ into a deadline, pause turns it back, and tick either shows the
 * new value and schedules the next timer or ends the countdown and tells the delegate.
 */
#include "platform/ui/controls/TimerLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/RunLoop.h"
#include "platform/core/Timer.h"
#include "platform/ui/controls/TimerLabelDelegate.h"

namespace ui {

namespace {

// Clock sums are not exact: a remainder this small is zero.
constexpr double kTolerance = 1e-6;

// Rounds up, so a second stays shown until it has fully passed: 2.4 gives 3, while 2.0000004 gives
// 2 because the tolerance is taken off first.
std::int64_t wholeSeconds(double seconds) {
    return seconds <= kTolerance ? 0 : static_cast<std::int64_t>(std::ceil(seconds - kTolerance));
}

std::string twoDigits(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

void replaceAll(std::string& text, const std::string& token, const std::string& value) {
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

double loopNow() {
    return core::RunLoop::main().now();
}

}  // namespace

TimerLabel::TimerLabel() = default;

TimerLabel::TimerLabel(std::shared_ptr<Label> label) : driven_(std::move(label)) {}

TimerLabel::~TimerLabel() {
    if (timer_) timer_->invalidate();
}

void TimerLabel::setTimeFormat(std::string format) {
    format_ = std::move(format);
    if (!counting_) show(left_);
}

Label& TimerLabel::timeLabel() {
    return driven_ ? *driven_ : *this;
}

double TimerLabel::remaining() const {
    return counting_ ? std::max(0.0, deadline_ - loopNow()) : left_;
}

std::string TimerLabel::textFor(double seconds) const {
    const std::int64_t total = wholeSeconds(seconds);
    std::string text = format_;
    replaceAll(text, "HH", twoDigits(total / 3600));
    replaceAll(text, "mm", twoDigits(total / 60 % 60));
    replaceAll(text, "ss", twoDigits(total % 60));
    return text;
}

void TimerLabel::show(double seconds) {
    timeLabel().setText(textFor(seconds));
}

void TimerLabel::setCountDownTime(double seconds) {
    left_ = std::max(0.0, seconds);
    if (counting_) {
        deadline_ = loopNow() + left_;
        scheduleTick();
    }
    show(left_);
}

void TimerLabel::start() {
    if (counting_) return;
    counting_ = true;
    deadline_ = loopNow() + left_;
    show(left_);
    scheduleTick();
}

void TimerLabel::pause() {
    if (!counting_) return;
    // Must come before counting_ is cleared: remaining() reads the deadline only while counting.
    left_ = remaining();
    counting_ = false;
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void TimerLabel::scheduleTick() {
    if (timer_) timer_->invalidate();
    const double left = deadline_ - loopNow();
    // The next change of the whole seconds shown; a countdown already at zero ends a second later.
    double delay = 1.0;
    if (left > kTolerance) {
        // The time until the rounded-up value drops by one: with 2.4 left, 3 is shown and the
        // delay is 2.4 - 2 = 0.4; with exactly 3 left it is 1.
        delay = left - static_cast<double>(wholeSeconds(left) - 1);
        if (delay <= kTolerance) delay = 1.0;
    }
    timer_ = core::Timer::scheduled(delay, false, [this](core::Timer&) { tick(); });
}

void TimerLabel::tick() {
    const double left = deadline_ - loopNow();
    if (left > kTolerance) {
        show(left);
        scheduleTick();
        return;
    }
    show(0);
    // The stopped state is complete before the delegate hears of it, so the delegate may set a new
    // time and call start from its callback.
    counting_ = false;
    left_ = 0;
    timer_.reset();
    if (delegate_ != nullptr) delegate_->timerLabelDidFinish(*this);
}

void TimerLabel::removeFromSuperview() {
    pause();
    Label::removeFromSuperview();
}

void TimerLabel::willMoveToSuperview(View* newSuperview) {
    if (newSuperview == nullptr) pause();
    Label::willMoveToSuperview(newSuperview);
}

}  // namespace ui
