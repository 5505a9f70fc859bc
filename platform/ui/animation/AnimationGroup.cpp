/*
 * Turns the group's eased progress into seconds and applies each child at that time.
 */
#include "platform/ui/animation/AnimationGroup.h"

namespace ui {

void AnimationGroup::applyProgress(double progress, double, LayerState& state) const {
    const double time = progress * duration_;
    for (const auto& a : animations_) {
        a->applyAt(time, state, duration_);
    }
}

}  // namespace ui
