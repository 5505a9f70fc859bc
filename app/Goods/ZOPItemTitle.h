#pragma once

#include <string>

#include "platform/ui/text/Font.h"

// The title of an item's name rows: the 15-point system font in the body colour, laid out across the screen
// less 10 points each side.
ui::Font ZOPItemTitleFont();
// The title's height in those rows: laid out with at most `lines` lines (0: all), rounded up to a whole point
// in single precision, plus 1 (an empty title gives 1).
double ZOPItemTitleHeight(const std::string& title, unsigned lines = 0);
