#pragma once

#include <string>

#include "platform/ui/animation/Animation.h"

namespace ui {

// A change of a layer's whole content: the layer fades in over the duration. The type ("fade", "push",
// "moveIn", "reveal", "cube", ...) and subtype ("fromLeft", ...) are kept for callers; every type is drawn
// as a fade.
class Transition : public Animation {
  public:
    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    const std::string& subtype() const { return subtype_; }
    void setSubtype(std::string subtype) { subtype_ = std::move(subtype); }

  protected:
    void applyProgress(double progress, double time, LayerState& state) const override;

  private:
    std::string type_ = "fade";
    std::string subtype_;
};

}  // namespace ui
