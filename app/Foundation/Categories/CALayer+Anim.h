#pragma once

// Rotation animations added to a layer; each returns the animation it added.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/drawing/Layer.h"

namespace ui {
class BasicAnimation;
class KeyframeAnimation;
}  // namespace ui

// Keyframes of "transform.rotation.z" through the angles (radians), under the key "rotation".
std::shared_ptr<ui::KeyframeAnimation> anim_shake(ui::Layer& layer, const std::vector<double>& angles,
                                                  double duration, unsigned repeatCount);
// A quarter turn about the axis (0 x, 1 y, 2 z; others are not defined and turn about z), under the key
// "reversAnim", replacing the one there. The timing name is not used: the turn runs at the default pace.
std::shared_ptr<ui::BasicAnimation> anim_revers(ui::Layer& layer, int axis, double duration, bool isReverse,
                                                unsigned repeatCount, const std::string& timingFuncName);
