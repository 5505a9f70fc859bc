#include "platform/ui/gestures/LongPressGestureRecognizer.h"

#include "platform/ui/views/Touch.h"

namespace ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() {
    cancelTimer();
}

void LongPressGestureRecognizer::cancelTimer() {
    if (timer_ != 0) {
        core::RunLoop::main().cancel(timer_);
        timer_ = 0;
    }
}

void LongPressGestureRecognizer::touchesBegan(const TouchList& touches, const Event&) {
    if (state() != GestureState::Possible || touches.empty()) return;
    start_ = touches.front()->locationInWindow();
    cancelTimer();
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = core::RunLoop::main().schedule(minimumDuration_, [this, weak] {
        if (auto self = weak.lock()) {
            timer_ = 0;
            if (state() == GestureState::Possible && numberOfTouches() > 0) setState(GestureState::Began);
        }
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchList& touches, const Event&) {
    if (touches.empty()) return;
    if (state() == GestureState::Possible) {
        if (touches.front()->locationInWindow().distanceTo(start_) > allowableMovement_) {
            cancelTimer();
            setState(GestureState::Failed);
        }
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchList&, const Event&) {
    cancelTimer();
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Ended);
    } else if (state() == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

void LongPressGestureRecognizer::touchesCancelled(const TouchList& touches, const Event& event) {
    cancelTimer();
    GestureRecognizer::touchesCancelled(touches, event);
}

void LongPressGestureRecognizer::reset() {
    cancelTimer();
    GestureRecognizer::reset();
}

}  // namespace ui
