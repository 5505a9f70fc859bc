/*
 * Builds rotation animations, adds them to the layer under fixed keys and returns them. The
 * returned pointer is the one handed to the layer, so caller and layer work with the same object.
 */
#include "app/Foundation/Categories/CALayer+Anim.h"

#include <numbers>

#include "platform/ui/animation/BasicAnimation.h"
#include "platform/ui/animation/KeyframeAnimation.h"

// The angles become the keyframe values in the order given. Unlike anim_revers, it does not remove
// an animation under its key first.
std::shared_ptr<ui::KeyframeAnimation> anim_shake(ui::Layer& layer, const std::vector<double>& angles,
                                                  double duration, unsigned repeatCount) {
    auto animation = std::make_shared<ui::KeyframeAnimation>("transform.rotation.z");
    animation->setValues(std::vector<ui::AnimationValue>(angles.begin(), angles.end()));
    animation->setDuration(duration);
    animation->setRepeatCount(repeatCount);
    animation->setRemovedOnCompletion(true);
    layer.addAnimation(animation, "rotation");
    return animation;
}

std::shared_ptr<ui::BasicAnimation> anim_revers(ui::Layer& layer, int axis, double duration, bool isReverse,
                                                unsigned repeatCount, const std::string& /*timingFuncName*/) {
    static constexpr const char* kKey = "reversAnim";
    // Clears the previous turn before the new one is added under the same key.
    layer.removeAnimation(kKey);
    const char* letter = axis == 0 ? "x" : axis == 1 ? "y" : "z";
    auto animation = std::make_shared<ui::BasicAnimation>(std::string("transform.rotation.") + letter);
    animation->setFromValue(0.0);
    // Angles are in radians: pi / 2 is a quarter turn, starting from 0.
    animation->setToValue(std::numbers::pi / 2);
    animation->setDuration(duration);
    animation->setAutoreverses(isReverse);
    animation->setRemovedOnCompletion(true);
    animation->setRepeatCount(repeatCount);
    layer.addAnimation(animation, kKey);
    return animation;
}
