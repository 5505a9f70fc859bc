#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/gestures/GestureRecognizer.h"

namespace ui {

// Recognises a finger held still (within the allowable movement) for the minimum duration; then follows it.
class LongPressGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumDuration_; }
    void setMinimumPressDuration(double seconds) { minimumDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;
    void reset() override;

  private:
    void cancelTimer();

    double minimumDuration_ = 0.5;
    double allowableMovement_ = 10.0;
    Point start_;
    core::RunLoop::TaskId timer_ = 0;
};

}  // namespace ui
