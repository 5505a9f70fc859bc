#pragma once

#include <optional>

#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/AnimationValue.h"

namespace ui {

// Moves one layer property (by key path) from a value to a value. A missing from-value starts at what is
// shown; a missing to-value ends at the model value; a by-value is added to the from-value.
class BasicAnimation : public Animation {
  public:
    explicit BasicAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    const std::string& keyPath() const { return keyPath_; }
    const std::optional<AnimationValue>& fromValue() const { return from_; }
    void setFromValue(std::optional<AnimationValue> v) { from_ = std::move(v); }
    const std::optional<AnimationValue>& toValue() const { return to_; }
    void setToValue(std::optional<AnimationValue> v) { to_ = std::move(v); }
    const std::optional<AnimationValue>& byValue() const { return by_; }
    void setByValue(std::optional<AnimationValue> v) { by_ = std::move(v); }

  protected:
    void applyProgress(double progress, double time, LayerState& state) const override;
    // Progress along from -> to; springs overshoot.
    virtual double shape(double progress, double time) const;

  private:
    std::string keyPath_;
    std::optional<AnimationValue> from_;
    std::optional<AnimationValue> to_;
    std::optional<AnimationValue> by_;
};

}  // namespace ui
