/*
 * Counts down with a repeating one-second timer and lets the blocks supply the titles. A start of
 * 3 shows 2, 1 and 0 on three ticks, and the fourth finishes.
 */
#include "platform/ui/controls/CountdownButton.h"

#include "platform/core/Timer.h"

namespace ui {

CountdownButton::CountdownButton() : CountdownButton(Rect{}) {}

CountdownButton::CountdownButton(const Rect& frame) : Button(frame) {
    addAction(TouchUpInside, [this](Control&) {
        if (touchHandler_) touchHandler_(*this);
    });
}

CountdownButton::~CountdownButton() {
    if (timer_) timer_->invalidate();
}

void CountdownButton::startWithSeconds(int seconds) {
    // A restart must drop the old timer, or both would lower left_.
    if (timer_) timer_->invalidate();
    left_ = seconds;
    counting_ = true;
    timer_ = core::Timer::scheduled(1.0, true, [this](core::Timer&) { tick(); });
}

void CountdownButton::stop() {
    if (counting_) finish();
}

void CountdownButton::tick() {
    if (left_ <= 0) {
        finish();
        return;
    }
    --left_;
    if (change_) showTitle(change_(*this, left_));
}

void CountdownButton::finish() {
    if (timer_) timer_->invalidate();
    timer_.reset();
    // Cleared before the finish block runs, so the block sees the count as ended and may start
    // another.
    counting_ = false;
    if (finish_) showTitle(finish_(*this, left_));
}

void CountdownButton::showTitle(const std::string& title) {
    setTitle(title, Normal);
    setTitle(title, Disabled);
}

}  // namespace ui
