#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/drawing/Color.h"

// The colour of six hexadecimal digits (red, green, blue pairs), written with an optional leading "#" or "0x"
// and surrounding white space: "#ff6600", "FF6600", "0xff6600". Any other form (fewer or more digits, "#F60")
// gives opaque black whatever the alpha; a pair that does not begin with a hexadecimal digit counts as 0.
ui::Color colorWithHexString(std::string_view text, double alpha = 1.0);
// Red from bits 16 to 23, green from bits 8 to 15, blue from bits 0 to 7.
ui::Color colorWithHexValue(std::uint32_t value, double alpha = 1.0);
// One colour of a fixed palette of seven, chosen at random on each call.
ui::Color rq_randomColor();
