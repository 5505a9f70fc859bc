/*
 * Follows the first touch in each list the touch handlers get and turns it into a mask of control
 * events for the registered actions. While a touch runs, the handlers update touchInside_, call
 * the tracking hooks and set the highlight before they send events, so an action sees the new
 * state. State changes end in stateDidChange, which asks for layout and redraw.
 */
#include "platform/ui/controls/Control.h"

#include <algorithm>

#include "platform/ui/views/Touch.h"

namespace ui {

Control::Control() = default;
Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        // Cleared directly, not through setHighlighted, so that one stateDidChange covers both
        // changes.
        highlighted_ = false;
    }
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

unsigned Control::state() const {
    unsigned s = Normal;
    if (highlighted_) s |= Highlighted;
    if (!enabled_) s |= Disabled;
    if (selected_) s |= Selected;
    return s;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
    horizontalAlignment_ = a;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
    verticalAlignment_ = a;
    setNeedsLayout();
}

void Control::stateDidChange() {
    setNeedsLayout();
    setNeedsDisplay();
}

void Control::addTarget(const void* target, unsigned events, Action action) {
    // An empty action could not be called and an empty mask would never match, so neither is
    // stored.
    if (action && events != 0) {
        targets_.push_back({target, events, std::move(action)});
    }
}

void Control::removeTarget(const void* target, unsigned events) {
    for (auto& t : targets_) {
        if (target == nullptr || t.target == target) {
            // Only the named bits go: an entry for TouchDown and TouchUpInside (0x41) removed for
            // TouchDown (0x01) stays with 0x40. Entries left with no bits are erased below.
            t.events &= ~events;
        }
    }
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const Target& t) { return t.events == 0; }),
        targets_.end());
}

void Control::sendActionsForControlEvents(unsigned events) {
    auto self = weak_from_this().lock();  // an action may remove the control from its superview
    // Actions may add or remove targets, which would invalidate a loop over targets_. With the
    // copy, an entry removed meanwhile still runs in this pass and an added one waits for the
    // next.
    const auto targets = targets_;
    for (const auto& t : targets) {
        if (t.events & events) {
            t.action(*this);
        }
    }
}

bool Control::hasActions(unsigned events) const {
    return std::any_of(targets_.begin(), targets_.end(),
                       [&](const Target& t) { return (t.events & events) != 0; });
}

bool Control::isInside(const Touch& touch) const {
    // Negative insets grow the rectangle: bounds 100 wide accept x from -70 to 170.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(touch.locationInView(this));
}

bool Control::beginTracking(const Touch&) {
    return true;
}
bool Control::continueTracking(const Touch&) {
    return true;
}
void Control::endTracking(const Touch&) {}
void Control::cancelTracking() {}

View* Control::hitTest(Point point, const Event* event) {
    if (!enabled_) {
        return nullptr;
    }
    return View::hitTest(point, event);
}

void Control::touchesBegan(const TouchList& touches, const Event&) {
    if (!enabled_ || touches.empty()) return;
    const Touch& touch = *touches.front();
    touchInside_ = true;
    // The result only gates the later tracking hooks; highlight and events go on even when it is
    // false.
    tracking_ = beginTracking(touch);
    setHighlighted(true);
    sendActionsForControlEvents(touch.tapCount() > 1 ? (TouchDown | TouchDownRepeat) : TouchDown);
}

void Control::touchesMoved(const TouchList& touches, const Event&) {
    if (!enabled_ || touches.empty()) return;
    const Touch& touch = *touches.front();
    const bool wasInside = touchInside_;
    touchInside_ = isInside(touch);
    setHighlighted(touchInside_);
    if (tracking_) {
        tracking_ = continueTracking(touch);
    }
    unsigned events = touchInside_ ? TouchDragInside : TouchDragOutside;
    if (wasInside != touchInside_) {
        // Added to the drag event, so an action registered for both bits runs once for the
        // crossing.
        events |= touchInside_ ? TouchDragEnter : TouchDragExit;
    }
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchList& touches, const Event&) {
    // There is no check of enabled_ here, so a control disabled during a touch still ends its
    // tracking; only the event is withheld.
    if (touches.empty()) return;
    const Touch& touch = *touches.front();
    // Must be current before endTracking, whose overrides may read isTouchInside().
    touchInside_ = isInside(touch);
    if (tracking_) {
        endTracking(touch);
    }
    tracking_ = false;
    setHighlighted(false);
    if (enabled_) {
        sendActionsForControlEvents(touchInside_ ? TouchUpInside : TouchUpOutside);
    }
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchList&, const Event&) {
    if (tracking_) {
        cancelTracking();
    }
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(TouchCancel);
}

}  // namespace ui
