/*
 * Keeps the accessibility facts of views in one map keyed by view address, and announcements in a
 * separate queue. A setter creates the view's entry if needed, writes one field and then drops the
 * entry if all its fields are back at their defaults; getters therefore read a missing entry as
 * defaults. The key is a bare pointer, so forgetAccessibility has to run when a view goes away, or
 * a later view at the same address would inherit its facts.
 */
#include "platform/ui/views/Accessibility.h"

#include <unordered_map>
#include <utility>

namespace ui {

namespace {

struct Facts {
    std::string label;
    std::string value;
    unsigned traits = AccessibilityTraitNone;
    AccessibilityRange range;
};

// All zeros stands for no range given, so setting such a range is the same as clearing it.
bool isEmpty(const AccessibilityRange& range) {
    return range.value == 0 && range.minimum == 0 && range.maximum == 0;
}

// Few views have a label or traits: they are kept beside the views rather than in each of them.
std::unordered_map<const View*, Facts>& facts() {
    static std::unordered_map<const View*, Facts> map;
    return map;
}

void tidy(const View& view) {
    const auto found = facts().find(&view);
    if (found != facts().end() && found->second.label.empty() && found->second.value.empty() &&
        found->second.traits == AccessibilityTraitNone && isEmpty(found->second.range)) {
        facts().erase(found);
    }
}

// The text kept in one field of a view's facts (its label or its value), empty when none was given.
const std::string& said(const View& view, std::string Facts::*field) {
    // The result is a reference, so the empty text must outlive the call. A reference to a kept
    // text lasts until that view's entry is erased.
    static const std::string none;
    const auto found = facts().find(&view);
    return found == facts().end() ? none : found->second.*field;
}

void say(View& view, std::string Facts::*field, std::string text) {
    facts()[&view].*field = std::move(text);
    tidy(view);
}

}  // namespace

const std::string& accessibilityLabel(const View& view) {
    return said(view, &Facts::label);
}

void setAccessibilityLabel(View& view, std::string label) {
    say(view, &Facts::label, std::move(label));
}

const std::string& accessibilityValue(const View& view) {
    return said(view, &Facts::value);
}

void setAccessibilityValue(View& view, std::string value) {
    say(view, &Facts::value, std::move(value));
}

unsigned accessibilityTraits(const View& view) {
    const auto found = facts().find(&view);
    return found == facts().end() ? AccessibilityTraitNone : found->second.traits;
}

void setAccessibilityTraits(View& view, unsigned traits) {
    facts()[&view].traits = traits;
    tidy(view);
}

void setAccessibilityTrait(View& view, AccessibilityTrait trait, bool on) {
    const unsigned traits = accessibilityTraits(view);
    // With Button (1) set, turning Selected (32) on gives 33, and turning it off gives 1 again.
    setAccessibilityTraits(view, on ? traits | trait : traits & ~static_cast<unsigned>(trait));
}

AccessibilityRange accessibilityRange(const View& view) {
    const auto found = facts().find(&view);
    return found == facts().end() ? AccessibilityRange{} : found->second.range;
}

void setAccessibilityRange(View& view, AccessibilityRange range) {
    facts()[&view].range = range;
    tidy(view);
}

void setAccessibilityChoice(View& view, bool chosen) {
    // Option stays set when the choice is not chosen, so the view still reads as one of several.
    setAccessibilityTrait(view, AccessibilityTraitOption, true);
    setAccessibilityTrait(view, AccessibilityTraitSelected, chosen);
}

namespace {

std::vector<std::string>& announcements() {
    static std::vector<std::string> said;
    return said;
}

}  // namespace

void accessibilityAnnounce(std::string text) {
    if (!text.empty()) announcements().push_back(std::move(text));
}

namespace detail {
void forgetAccessibility(const View* view) {
    facts().erase(view);
}

std::vector<std::string> takeAnnouncements() {
    // The exchange leaves an empty queue behind, so each announcement is handed out once.
    return std::exchange(announcements(), {});
}
}  // namespace detail

}  // namespace ui
