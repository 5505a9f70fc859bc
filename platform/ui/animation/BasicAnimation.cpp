/*
 * Picks the two ends from the from, to and by values, lets the property's value in the given state
 * stand in for a missing end, and writes the blend back.
 */
#include "platform/ui/animation/BasicAnimation.h"

namespace ui {

double BasicAnimation::shape(double progress, double) const {
    return progress;
}

void BasicAnimation::applyProgress(double progress, double time, LayerState& state) const {
    const auto current = KeyPath::get(state, keyPath_);
    if (!current) return;
    AnimationValue from = *current;
    AnimationValue to = *current;
    if (from_ && to_) {
        from = *from_;
        to = *to_;
    } else if (from_ && by_) {
        from = *from_;
        to = KeyPath::add(*from_, *by_);
    } else if (to_ && by_) {
        to = *to_;
        // Numbers work the start out backwards: to 100 and by 30 starts at 70.
        if (auto* t = std::get_if<double>(&to); t && std::holds_alternative<double>(*by_)) {
            from = *t - std::get<double>(*by_);
        }
    } else if (from_) {
        from = *from_;
    } else if (to_) {
        to = *to_;
    } else if (by_) {
        to = KeyPath::add(*current, *by_);
    }
    KeyPath::set(state, keyPath_, KeyPath::interpolate(from, to, shape(progress, time)));
}

}  // namespace ui
