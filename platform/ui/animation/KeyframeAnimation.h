#pragma once

#include <optional>
#include <vector>

#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/AnimationValue.h"
#include "platform/ui/drawing/BezierPath.h"

namespace ui {

enum class CalculationMode { Linear, Discrete, Paced };
enum class RotationMode { None, Auto, AutoReverse };

// Moves one layer property through a list of values at key times (evenly spread when not given), or a point
// property along a path, each segment of which takes the same share of time.
class KeyframeAnimation : public Animation {
  public:
    explicit KeyframeAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    const std::string& keyPath() const { return keyPath_; }
    const std::vector<AnimationValue>& values() const { return values_; }
    void setValues(std::vector<AnimationValue> values) { values_ = std::move(values); }
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> times) { keyTimes_ = std::move(times); }
    const std::optional<BezierPath>& path() const { return path_; }
    void setPath(std::optional<BezierPath> path) { path_ = std::move(path); }
    void setTimingFunctions(std::vector<MediaTimingFunction> functions) { timings_ = std::move(functions); }
    CalculationMode calculationMode() const { return mode_; }
    void setCalculationMode(CalculationMode mode) { mode_ = mode; }
    RotationMode rotationMode() const { return rotation_; }
    void setRotationMode(RotationMode mode) { rotation_ = mode; }

  protected:
    void applyProgress(double progress, double time, LayerState& state) const override;

  private:
    std::string keyPath_;
    std::vector<AnimationValue> values_;
    std::vector<double> keyTimes_;
    std::optional<BezierPath> path_;
    std::vector<MediaTimingFunction> timings_;
    CalculationMode mode_ = CalculationMode::Linear;
    RotationMode rotation_ = RotationMode::None;
};

}  // namespace ui
