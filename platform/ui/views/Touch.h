#pragma once

#include <memory>
#include <vector>

#include "platform/ui/geometry/Point.h"

namespace ui {

class GestureRecognizer;
class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen (the mouse pointer in the host window), from touch-down to lift-off.
class Touch {
  public:
    TouchPhase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    // The view the touch went down in (it keeps the touch while the finger moves elsewhere).
    View* view() const { return view_.lock().get(); }
    std::shared_ptr<View> viewPointer() const { return view_.lock(); }
    Window* window() const { return window_; }
    Point locationInView(const View* view) const;
    Point previousLocationInView(const View* view) const;
    Point locationInWindow() const { return location_; }

    // Set by the window as the finger moves.
    void update(TouchPhase phase, Point windowLocation, double timestamp);
    void begin(Window* window, std::shared_ptr<View> view, Point windowLocation, int tapCount,
               double timestamp);
    void setPhase(TouchPhase phase) { phase_ = phase; }

  private:
    TouchPhase phase_ = TouchPhase::Began;
    int tapCount_ = 1;
    double timestamp_ = 0;
    std::weak_ptr<View> view_;
    Window* window_ = nullptr;
    Point location_;
    Point previous_;
};

}  // namespace ui
