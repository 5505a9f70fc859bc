#pragma once

#include "platform/ui/drawing/Color.h"

// The colours of the goods screens beside the house ones (ZOPHouseStyle).
namespace ZOPGoodsStyle {

// Prices, tags and accents.
inline ui::Color priceColor() {
    return ui::Color::rgb255(255, 120, 0);
}
// Struck-through prices and what is done.
inline ui::Color greyColor() {
    return ui::Color::rgb255(170, 170, 170);
}
// Buttons, switches and bar lines.
inline ui::Color yellowColor() {
    return ui::Color::rgb255(255, 205, 0);
}
// Light bands.
inline ui::Color bandColor() {
    return ui::Color::rgb255(245, 245, 245);
}

}  // namespace ZOPGoodsStyle
