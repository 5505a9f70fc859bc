#pragma once

namespace ui {
class View;
}

namespace host {

// How the keyboard and a screen reader set an adjustable view (AccessibilityTraitAdjustable): a step at a
// time, as the view itself steps (View::accessibilityIncrement, View::accessibilityDecrement).
class Adjusting {
  public:
    // Up (Right or Up) or down (Left or Down) one step; false where the view is not adjustable now.
    static bool step(ui::View& view, bool up);
    // Steps toward `value` until the view's range stands there or stops moving (at an end of its range).
    static bool setTo(ui::View& view, double value);
};

}  // namespace host
