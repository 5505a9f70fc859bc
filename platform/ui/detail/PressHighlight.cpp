/*
 * Follows a touch from began through moved to ended or cancelled in one flag, which decides at the
 * lift whether it was a press.
 */
#include "platform/ui/detail/PressHighlight.h"

#include "platform/ui/views/Touch.h"
#include "platform/ui/views/View.h"

namespace ui::detail {

bool PressHighlight::isInside(const TouchList& touches, double slop) const {
    if (touches.empty()) return false;
    return view_.bounds().insetBy(-slop, -slop).contains(touches.front()->locationInView(&view_));
}

void PressHighlight::began() {
    on_ = true;
    view_.setNeedsDisplay();
}

void PressHighlight::moved(bool inside) {
    if (inside == on_) return;
    on_ = inside;
    view_.setNeedsDisplay();
}

bool PressHighlight::ended(bool inside) {
    // Must be worked out before cancelled() clears the flag.
    const bool press = on_ && inside;
    cancelled();
    return press;
}

void PressHighlight::cancelled() {
    on_ = false;
    view_.setNeedsDisplay();
}

}  // namespace ui::detail
