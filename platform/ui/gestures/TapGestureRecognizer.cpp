#include "platform/ui/gestures/TapGestureRecognizer.h"

#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

namespace ui {

TapGestureRecognizer::~TapGestureRecognizer() {
    cancelTimer();
}

void TapGestureRecognizer::cancelTimer() {
    if (timer_ != 0) {
        core::RunLoop::main().cancel(timer_);
        timer_ = 0;
    }
}

void TapGestureRecognizer::touchesBegan(const TouchList& touches, const Event&) {
    if (state() != GestureState::Possible || touches.empty()) return;
    cancelTimer();
    start_ = last_ = touches.front()->locationInWindow();
}

void TapGestureRecognizer::touchesMoved(const TouchList& touches, const Event&) {
    if (state() != GestureState::Possible || touches.empty()) return;
    last_ = touches.front()->locationInWindow();
    if (last_.distanceTo(start_) > kAllowableMovement) {
        setState(GestureState::Failed);
    }
}

void TapGestureRecognizer::touchesEnded(const TouchList& touches, const Event&) {
    if (state() != GestureState::Possible || touches.empty() || isWaiting()) return;
    last_ = touches.front()->locationInWindow();
    if (last_.distanceTo(start_) > kAllowableMovement) {
        setState(GestureState::Failed);
        return;
    }
    ++taps_;
    if (taps_ >= tapsRequired_) {
        setState(GestureState::Ended);
        return;
    }
    // Wait for the next tap; without one the gesture fails.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = core::RunLoop::main().schedule(kTapInterval, [this, weak] {
        if (auto self = weak.lock()) {
            timer_ = 0;
            if (state() == GestureState::Possible) setState(GestureState::Failed);
        }
    });
}

void TapGestureRecognizer::reset() {
    cancelTimer();
    taps_ = 0;
    GestureRecognizer::reset();
}

Point TapGestureRecognizer::locationInView(const View* view) const {
    return view == nullptr ? last_ : view->convertPointFrom(last_, nullptr);
}

}  // namespace ui
