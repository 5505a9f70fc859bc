#pragma once

#include <functional>
#include <memory>

#include "platform/ui/drawing/LayerState.h"

namespace ui {

class Layer;
class View;

// Options of view animations, as a bit mask.
enum AnimationOption : unsigned {
    AnimationAllowUserInteraction = 1u << 1,
    AnimationBeginFromCurrentState = 1u << 2,
    AnimationRepeat = 1u << 3,
    AnimationAutoreverse = 1u << 4,
    AnimationCurveEaseInOut = 0u << 16,
    AnimationCurveEaseIn = 1u << 16,
    AnimationCurveEaseOut = 2u << 16,
    AnimationCurveLinear = 3u << 16,
    AnimationTransitionCrossDissolve = 5u << 20,
};

// Block-based view animations: every animatable property (frame, bounds, centre, alpha, transform, background
// colour, scroll offset) that a view changes inside the block moves there from what is on screen over the
// duration, on the run loop's clock. The model values change at once. The completion learns whether every
// animation finished (false when one was replaced or removed first).
class ViewAnimation {
  public:
    using Block = std::function<void()>;
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const Block& animations, Completion completion = nullptr);
    static void animate(double duration, double delay, unsigned options, const Block& animations,
                        Completion completion = nullptr);
    static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
                                  unsigned options, const Block& animations, Completion completion = nullptr);
    // Changes made in the block take effect without animating, even inside an animation block.
    static void performWithoutAnimation(const Block& changes);
    // Replaces `from` with `to` in `from`'s superview; `to` fades in over the duration.
    static void transition(const std::shared_ptr<View>& from, const std::shared_ptr<View>& to,
                           double duration, unsigned options, Completion completion = nullptr);

    // From the layer: a view's properties are about to change from `before` to `after`.
    static void propertiesChanged(Layer& layer, const LayerState& before, const LayerState& after);
};

}  // namespace ui
