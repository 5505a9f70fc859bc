#pragma once

#include "platform/ui/gestures/PanGestureRecognizer.h"

namespace ui {

class ScrollView;

// The pan recogniser of a scroll view: a finger that touches down stops a running deceleration at once, and
// the scroll view knows while a finger is on it. A recogniser that failed (a sideways drag of a strip inside
// a page that scrolls up and down) hears no more of the touch, not even its end: the finger counts as gone
// once the recogniser is made ready for the next touch.
class ScrollPanGestureRecognizer : public PanGestureRecognizer {
  public:
    explicit ScrollPanGestureRecognizer(ScrollView& scrollView) : scrollView_(scrollView) {}

    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;
    void reset() override;

  private:
    ScrollView& scrollView_;
};

}  // namespace ui
