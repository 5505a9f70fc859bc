#pragma once

#include "platform/ui/gestures/PanGestureRecognizer.h"

namespace ui {

class ScrollView;

// The pan recogniser of a scroll view: a finger that touches down stops a running deceleration at once, and
// the scroll view knows while a finger is on it.
class ScrollPanGestureRecognizer : public PanGestureRecognizer {
  public:
    explicit ScrollPanGestureRecognizer(ScrollView& scrollView) : scrollView_(scrollView) {}

    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;

  private:
    ScrollView& scrollView_;
};

}  // namespace ui
