#pragma once

#include <memory>
#include <vector>

#include "platform/ui/animation/Animation.h"

namespace ui {

// Animations run together on the group's clock (each from its own begin time, cut off at the group's end).
class AnimationGroup : public Animation {
  public:
    const std::vector<std::shared_ptr<Animation>>& animations() const { return animations_; }
    void setAnimations(std::vector<std::shared_ptr<Animation>> animations) {
        animations_ = std::move(animations);
    }

  protected:
    void applyProgress(double progress, double time, LayerState& state) const override;

  private:
    std::vector<std::shared_ptr<Animation>> animations_;
};

}  // namespace ui
