#pragma once

#include <string>

namespace ui {

class View;

// What a view is to a screen reader where its class does not say it (as the phone's accessibility traits).
enum AccessibilityTrait : unsigned {
    AccessibilityTraitNone = 0,
    AccessibilityTraitButton = 1u << 0,
    // A bar of tabs at the bottom of the screen; its buttons are its tabs.
    AccessibilityTraitTabBar = 1u << 1,
    // A notice shown for a moment (a banner, a toast): a screen reader reads it out as it shows.
    AccessibilityTraitNotice = 1u << 2,
};

// What a screen reader says for a view, where its visible text does not say it (an image button, a picture
// with a meaning): the accessibility label of the view, empty when none was given. Views without one are read
// by their text.
const std::string& accessibilityLabel(const View& view);
void setAccessibilityLabel(View& view, std::string label);
unsigned accessibilityTraits(const View& view);
void setAccessibilityTraits(View& view, unsigned traits);

namespace detail {
// Drops what was said of a view going away.
void forgetAccessibility(const View* view);
}  // namespace detail

}  // namespace ui
