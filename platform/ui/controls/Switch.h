#pragma once

#include "platform/ui/controls/Control.h"

namespace ui {

// An on/off switch of a fixed size: a rounded track with a round thumb at the left (off) or right (on). A tap
// flips it and sends ValueChanged; setting the value from code sends nothing.
class Switch : public Control {
  public:
    static constexpr double kWidth = 51.0;
    static constexpr double kHeight = 31.0;

    Switch();
    explicit Switch(const Rect& frame);  // only the origin counts

    bool isOn() const { return on_; }
    void setOn(bool on);
    void setOn(bool on, bool animated);
    Color onTintColor() const { return onTint_; }
    void setOnTintColor(const Color& color);
    Color tintColor() const { return tint_; }
    void setTintColor(const Color& color);
    Color thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(const Color& color);

    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size size) const override;
    void endTracking(const Touch& touch) override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

  private:
    bool on_ = false;
    Color onTint_ = Color::rgb255(76, 217, 100);
    Color tint_ = Color::rgb255(229, 229, 229);
    Color thumbTint_ = Color::white();
};

}  // namespace ui
