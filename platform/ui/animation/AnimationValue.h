#pragma once

#include <optional>
#include <string>
#include <variant>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/LayerState.h"
#include "platform/ui/geometry/AffineTransform.h"
#include "platform/ui/geometry/Rect.h"

namespace ui {

// A value an animation moves a layer property through.
using AnimationValue = std::variant<double, Point, Size, Rect, Color, AffineTransform>;

// Reading, writing and blending layer properties by key path ("position", "position.x", "bounds",
// "bounds.size", "transform", "transform.scale", "transform.rotation.z", "opacity", "backgroundColor",
// "cornerRadius", "strokeEnd", ...). Transform sub-paths change one part of the transform and keep the
// others.
class KeyPath {
  public:
    static std::optional<AnimationValue> get(const LayerState& state, const std::string& keyPath);
    static void set(LayerState& state, const std::string& keyPath, const AnimationValue& value);
    // The value between `from` and `to` at progress t (t may leave 0..1 for springs); mismatched kinds jump.
    static AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);
    static AnimationValue add(const AnimationValue& a, const AnimationValue& b);
};

}  // namespace ui
