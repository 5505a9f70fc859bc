#pragma once

#include "platform/ui/gestures/GestureRecognizer.h"

namespace ui {

// Recognises a finger that moves more than 10 points, then follows it: translation since the touch went down
// and velocity in points per second (on the run loop's clock).
class PanGestureRecognizer : public GestureRecognizer {
  public:
    static constexpr double kHysteresis = 10.0;

    using GestureRecognizer::GestureRecognizer;

    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    Point velocityInView(const View* view) const;

    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void reset() override;

  protected:
    // Whether a pan starting at this window point may begin (edge pans narrow it).
    virtual bool canStartAt(Point windowPoint) const;

  private:
    Point start_;  // window coordinates, moved by setTranslation
    Point current_;
    Point velocity_;  // window coordinates per second
    double lastTime_ = 0;
};

}  // namespace ui
