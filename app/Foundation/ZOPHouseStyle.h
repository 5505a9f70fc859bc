#pragma once

#include "platform/ui/drawing/Color.h"

// The colours every screen shares.
namespace ZOPHouseStyle {

// Screen and list background.
inline ui::Color backgroundColor() {
    return ui::Color::rgb255(247, 247, 240);
}
// Table separators and hairlines.
inline ui::Color separatorColor() {
    return ui::Color::rgb255(226, 227, 216);
}
// Body text of rows and text fields.
inline ui::Color bodyTextColor() {
    return ui::Color::rgb255(73, 77, 80);
}
// Secondary text and placeholders.
inline ui::Color secondaryTextColor() {
    return ui::Color::rgb255(129, 129, 129);
}
// Text of the navigation bar's text buttons.
inline ui::Color accentColor() {
    return ui::Color::rgb255(255, 200, 0);
}
// The thickness of hairlines, in points.
constexpr double kHairline = 0.5;

}  // namespace ZOPHouseStyle
