#pragma once

#include "platform/ui/views/Responder.h"

namespace ui {
class View;
}

namespace ui::detail {

// The pressed look of a view that acts as a button: it lights up when a touch begins on it, goes dark while
// the touch is dragged away and lights up again when it comes back; a lift while lit counts as a press. Each
// change asks the view to redraw.
class PressHighlight {
  public:
    explicit PressHighlight(View& view) : view_(view) {}
    PressHighlight(const PressHighlight&) = delete;
    PressHighlight& operator=(const PressHighlight&) = delete;

    bool isOn() const { return on_; }
    // Whether the first touch is within the view's bounds grown by `slop` points on every side.
    bool isInside(const TouchList& touches, double slop = 0.0) const;

    void began();
    void moved(bool inside);
    // Whether the lift counts as a press: the highlight was on and the touch is `inside`. The highlight goes
    // off.
    bool ended(bool inside);
    void cancelled();

  private:
    View& view_;
    bool on_ = false;
};

}  // namespace ui::detail
