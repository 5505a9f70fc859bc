#pragma once

#include <functional>

#include "platform/ui/controls/Control.h"

// A clear control laid over the whole window that holds a tip shown beside a control (a bubble): the next tap
// anywhere takes it away, and so does the escape gesture (Escape on the desktop), as a pop-up's close does.
class ZOPTapAwayView : public ui::Control {
  public:
    // `away` runs on either; it takes the view off the window.
    ZOPTapAwayView(const ui::Rect& frame, std::function<void()> away);

    bool accessibilityPerformEscape() override;

  private:
    std::function<void()> away_;
};
