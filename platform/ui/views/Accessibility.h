#pragma once

#include <string>
#include <vector>

namespace ui {

class View;

// What a view is to a screen reader where its class does not say it (as the phone's accessibility traits),
// and the state it is in where its control does not keep it (a picture that shows a tick, a text drawn grey).
enum AccessibilityTrait : unsigned {
    AccessibilityTraitNone = 0,
    // Pressed to act: a text or a picture that takes a tap is read as a button.
    AccessibilityTraitButton = 1u << 0,
    // A bar of tabs at the bottom of the screen; its buttons are its tabs.
    AccessibilityTraitTabBar = 1u << 1,
    // A notice shown for a moment (a banner, a toast): a screen reader reads it out as it shows.
    AccessibilityTraitNotice = 1u << 2,
    // Pressed to go somewhere (another screen, a place): read as a link.
    AccessibilityTraitLink = 1u << 3,
    // The heading of a section of the screen.
    AccessibilityTraitHeader = 1u << 4,
    // Chosen now: the shown tab, the chosen way to pay, a ticked box. A control's own selected state counts
    // as well.
    AccessibilityTraitSelected = 1u << 5,
    // Shown greyed out: it does not do what it shows (it may still explain why when pressed).
    AccessibilityTraitNotEnabled = 1u << 6,
    // Ticked on and off on its own (a box of the cart, a shown password): read as a check box, checked when
    // selected.
    AccessibilityTraitToggle = 1u << 7,
    // One of several of which one is chosen (a way to pay, a time, a coupon): read as a radio button,
    // chosen when selected.
    AccessibilityTraitOption = 1u << 8,
    // A text that sums up what the screen shows (a total, a result, why a list is empty): the keyboard stops
    // at it, so that a screen reader reads it in its turn.
    AccessibilityTraitSummaryElement = 1u << 9,
    // A pop-up laid over the screens that holds controls of its own (a picture offered with its close
    // button): read as a dialog by its accessibility label as the focus comes into it.
    AccessibilityTraitDialog = 1u << 10,
    // A value the resident sets a step up or down (a rating, a count): the keyboard stops at it and its
    // arrows raise and lower it (View::accessibilityIncrement, View::accessibilityDecrement), without
    // pressing it. A screen reader reads its label, its accessibility value and each change of the value;
    // read as a spin button, where it stands in its range given by setAccessibilityRange.
    AccessibilityTraitAdjustable = 1u << 11,
};

// What a screen reader says for a view, where its visible text does not say it (an image button, a picture
// with a meaning): the accessibility label of the view, empty when none was given. Views without one are read
// by their text.
const std::string& accessibilityLabel(const View& view);
void setAccessibilityLabel(View& view, std::string label);
// What the view tells beside its name, read after it (an unread count on a button): empty when nothing.
const std::string& accessibilityValue(const View& view);
void setAccessibilityValue(View& view, std::string value);
unsigned accessibilityTraits(const View& view);
void setAccessibilityTraits(View& view, unsigned traits);
// Gives the view one trait or takes it away, keeping its others (a box ticked and unticked).
void setAccessibilityTrait(View& view, AccessibilityTrait trait, bool on);
// Makes the view one choice of several (an address, a day, a time), read as chosen while `chosen`: what a
// screen marks as picked (a tick, a coloured border) is read as selected.
void setAccessibilityChoice(View& view, bool chosen);

// Where an adjustable view stands: `value` between `minimum` and `maximum`, by steps of one (a rating of 0
// to 5). A screen reader hears a change of the value by it, and reads the accessibility value as its text.
struct AccessibilityRange {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
};
AccessibilityRange accessibilityRange(const View& view);
void setAccessibilityRange(View& view, AccessibilityRange range);

// Says `text` to a screen reader at once, as the phone's announcement: what a press changed where the focus
// stays (the count a stepper's button made). The window's host reads the announcements out in turn.
void accessibilityAnnounce(std::string text);

namespace detail {
// Drops what was said of a view going away.
void forgetAccessibility(const View* view);
// The announcements made since the last call, oldest first.
std::vector<std::string> takeAnnouncements();
}  // namespace detail

}  // namespace ui
