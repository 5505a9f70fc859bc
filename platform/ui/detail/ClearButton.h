#pragma once

#include "platform/ui/controls/Control.h"

namespace ui::detail {

// The round grey button with a cross that empties a text field; a screen reader reads it by kName.
class ClearButton : public Control {
  public:
    static constexpr const char* kName = "清除文本";
    static constexpr double kSide = 28.0;
    static constexpr double kCircle = 19.0;

    ClearButton();
    void drawRect(GraphicsContext& context, const Rect& rect) override;
};

}  // namespace ui::detail
