#include "platform/ui/views/Accessibility.h"

#include <unordered_map>

namespace ui {

namespace {

struct Facts {
    std::string label;
    std::string value;
    unsigned traits = AccessibilityTraitNone;
};

// Few views have a label or traits: they are kept beside the views rather than in each of them.
std::unordered_map<const View*, Facts>& facts() {
    static std::unordered_map<const View*, Facts> map;
    return map;
}

void tidy(const View& view) {
    const auto found = facts().find(&view);
    if (found != facts().end() && found->second.label.empty() && found->second.value.empty() &&
        found->second.traits == AccessibilityTraitNone) {
        facts().erase(found);
    }
}

}  // namespace

const std::string& accessibilityLabel(const View& view) {
    static const std::string none;
    const auto found = facts().find(&view);
    return found == facts().end() ? none : found->second.label;
}

void setAccessibilityLabel(View& view, std::string label) {
    facts()[&view].label = std::move(label);
    tidy(view);
}

const std::string& accessibilityValue(const View& view) {
    static const std::string none;
    const auto found = facts().find(&view);
    return found == facts().end() ? none : found->second.value;
}

void setAccessibilityValue(View& view, std::string value) {
    facts()[&view].value = std::move(value);
    tidy(view);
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
    setAccessibilityTraits(view, on ? traits | trait : traits & ~static_cast<unsigned>(trait));
}

namespace detail {
void forgetAccessibility(const View* view) {
    facts().erase(view);
}
}  // namespace detail

}  // namespace ui
