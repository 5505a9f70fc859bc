#pragma once

#include "app/Foundation/ZOPHouseStyle.h"
#include "app/Shared/ZOPHomeStyle.h"
#include "platform/ui/drawing/Color.h"

// The colours of the order rows beyond the house colours.
namespace ZOPOrderStyle {

// Amounts, codes and the state sentence.
inline ui::Color orangeColor() {
    return ZOPHomeStyle::orangeColor();
}
// The state sentence's band.
inline ui::Color sentenceBackgroundColor() {
    return ui::Color::rgb255(255, 249, 230);
}
// The border of the action buttons.
inline ui::Color buttonBorderColor() {
    return ui::Color::rgb255(170, 170, 170);
}
// The lines between progress steps that are not both reached.
inline ui::Color stepLineColor() {
    return ui::Color::rgb255(215, 215, 215);
}

}  // namespace ZOPOrderStyle
