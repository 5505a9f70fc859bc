/*
 * Fades in by scaling the opacity, so 0.5 ends at 0.5.
 */
#include "platform/ui/animation/Transition.h"

namespace ui {

void Transition::applyProgress(double progress, double, LayerState& state) const {
    state.opacity *= progress;
}

}  // namespace ui
