#pragma once

#include "platform/ui/drawing/Color.h"

// The colours of the home-style rows beyond the house colours.
namespace ZOPHomeStyle {

// Flags, deal prices and marks.
inline ui::Color redColor() {
    return ui::Color::rgb255(254, 32, 61);
}
// Struck market prices.
inline ui::Color struckPriceColor() {
    return ui::Color::rgb255(170, 170, 170);
}
// Prices and amounts of shops' goods.
inline ui::Color orangeColor() {
    return ui::Color::rgb255(255, 120, 0);
}
// The current page dot and other yellow marks.
inline ui::Color accentYellowColor() {
    return ui::Color::rgb255(255, 205, 0);
}

}  // namespace ZOPHomeStyle
