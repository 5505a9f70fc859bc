#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/gestures/GestureRecognizer.h"

namespace ui {

// Recognises a number of taps in a row: each a touch that goes down and up without moving more than 10
// points, each following the last within 0.35 seconds.
class TapGestureRecognizer : public GestureRecognizer {
  public:
    static constexpr double kAllowableMovement = 10.0;
    static constexpr double kTapInterval = 0.35;

    using GestureRecognizer::GestureRecognizer;
    ~TapGestureRecognizer() override;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

    bool isTapRecognizer() const override { return true; }
    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;
    Point locationInView(const View* view) const override;

  private:
    void cancelTimer();

    int tapsRequired_ = 1;
    int taps_ = 0;
    Point start_;
    Point last_;
    core::RunLoop::TaskId timer_ = 0;
};

}  // namespace ui
