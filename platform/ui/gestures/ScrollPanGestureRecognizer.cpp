#include "platform/ui/gestures/ScrollPanGestureRecognizer.h"

#include "platform/ui/lists/ScrollView.h"

namespace ui {

void ScrollPanGestureRecognizer::touchesBegan(const TouchList& touches, const Event& event) {
    scrollView_.touchDownStopsMotion();
    scrollView_.setTracking(true);
    PanGestureRecognizer::touchesBegan(touches, event);
}

void ScrollPanGestureRecognizer::touchesEnded(const TouchList& touches, const Event& event) {
    scrollView_.setTracking(false);
    PanGestureRecognizer::touchesEnded(touches, event);
}

void ScrollPanGestureRecognizer::touchesCancelled(const TouchList& touches, const Event& event) {
    scrollView_.setTracking(false);
    PanGestureRecognizer::touchesCancelled(touches, event);
}

void ScrollPanGestureRecognizer::reset() {
    // Taken off its view, the scroll view may be going: it is not told.
    if (view() != nullptr) scrollView_.setTracking(false);
    PanGestureRecognizer::reset();
}

}  // namespace ui
