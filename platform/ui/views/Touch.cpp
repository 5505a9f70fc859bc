#include "platform/ui/views/Touch.h"

#include "platform/ui/views/View.h"

namespace ui {

Point Touch::locationInView(const View* view) const {
    return view == nullptr ? location_ : view->convertPointFrom(location_, nullptr);
}

Point Touch::previousLocationInView(const View* view) const {
    return view == nullptr ? previous_ : view->convertPointFrom(previous_, nullptr);
}

void Touch::update(TouchPhase phase, Point windowLocation, double timestamp) {
    phase_ = phase;
    previous_ = location_;
    location_ = windowLocation;
    timestamp_ = timestamp;
}

void Touch::begin(Window* window, std::shared_ptr<View> view, Point windowLocation, int tapCount,
                  double timestamp) {
    window_ = window;
    view_ = view;
    location_ = previous_ = windowLocation;
    tapCount_ = tapCount;
    timestamp_ = timestamp;
    phase_ = TouchPhase::Began;
}

}  // namespace ui
