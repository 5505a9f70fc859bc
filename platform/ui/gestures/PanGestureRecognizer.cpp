#include "platform/ui/gestures/PanGestureRecognizer.h"

#include "platform/ui/views/Event.h"
#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace {
// A window-space vector in a view's coordinates (its linear part only).
Point vectorIn(const View* view, Point v) {
    if (view == nullptr) return v;
    const Point a = view->convertPointFrom({0, 0}, nullptr);
    const Point b = view->convertPointFrom(v, nullptr);
    return b - a;
}
}  // namespace

bool PanGestureRecognizer::canStartAt(Point) const {
    return true;
}

Point PanGestureRecognizer::translationInView(const View* view) const {
    return vectorIn(view, current_ - start_);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
    // The translation is kept in window coordinates.
    const Point unit = vectorIn(view, {1, 0});
    const double scale = unit.x != 0 ? unit.x : 1.0;
    start_ = current_ - translation * (1.0 / scale);
}

Point PanGestureRecognizer::velocityInView(const View* view) const {
    return vectorIn(view, velocity_);
}

void PanGestureRecognizer::touchesBegan(const TouchList& touches, const Event& event) {
    if (state() != GestureState::Possible || touches.empty()) return;
    start_ = current_ = touches.front()->locationInWindow();
    velocity_ = {};
    lastTime_ = event.timestamp();
    if (!canStartAt(start_)) {
        setState(GestureState::Failed);
    }
}

void PanGestureRecognizer::touchesMoved(const TouchList& touches, const Event& event) {
    if (touches.empty()) return;
    const Point p = touches.front()->locationInWindow();
    const double dt = event.timestamp() - lastTime_;
    if (dt > 0) {
        velocity_ = (p - current_) * (1.0 / dt);
    }
    lastTime_ = event.timestamp();
    current_ = p;
    if (state() == GestureState::Possible) {
        if (current_.distanceTo(start_) > kHysteresis) {
            setState(GestureState::Began);
        }
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchList& touches, const Event& event) {
    if (!touches.empty()) {
        current_ = touches.front()->locationInWindow();
    }
    if (event.timestamp() - lastTime_ > 0.1) {
        velocity_ = {};  // the finger rested before lifting
    }
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Ended);
    } else if (state() == GestureState::Possible) {
        setState(GestureState::Failed);
    }
}

void PanGestureRecognizer::reset() {
    velocity_ = {};
    GestureRecognizer::reset();
}

}  // namespace ui
