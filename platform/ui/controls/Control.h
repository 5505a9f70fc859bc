#pragma once

#include <functional>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

class Touch;

// Control events, as a bit mask.
enum ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};

// Control states, as a bit mask; Normal is no bit.
enum ControlState : unsigned {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that turns touches into events for its targets: touch down, up inside or outside, value changed and
// editing events. It is highlighted while a finger is on it; disabled controls take no touches (they fall
// through to the view behind).
class Control : public View {
  public:
    using Action = std::function<void(Control&)>;

    Control();
    explicit Control(const Rect& frame);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a);

    // Target-action: `target` only identifies the action for removeTarget (it may be null).
    void addTarget(const void* target, unsigned events, Action action);
    void addAction(unsigned events, Action action) { addTarget(nullptr, events, std::move(action)); }
    // Removes the actions of `target` for these events (null target: every action for them).
    void removeTarget(const void* target, unsigned events = AllEvents);
    void sendActionsForControlEvents(unsigned events);
    bool hasActions(unsigned events) const;

    // Tracking of the finger; overridable by controls that follow it (sliders, switches).
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    virtual bool beginTracking(const Touch& touch);
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch& touch);
    virtual void cancelTracking();

    View* hitTest(Point point, const Event* event) override;
    bool takesTapsFromAncestors() const override { return enabled_; }
    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesMoved(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;

    // How far outside its bounds a finger may move and still count as inside.
    static constexpr double kTouchSlop = 70.0;

  protected:
    virtual void stateDidChange();

  private:
    struct Target {
        const void* target;
        unsigned events;
        Action action;
    };
    bool isInside(const Touch& touch) const;

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    std::vector<Target> targets_;
};

}  // namespace ui
