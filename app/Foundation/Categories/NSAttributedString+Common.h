#pragma once

#include "platform/ui/geometry/Size.h"
#include "platform/ui/text/AttributedString.h"

// The size the text needs for a cell: laid out in `maxWidth` (line limit 0: all lines; 1: one line of
// unbounded width, broken only at line breaks; n: the first n lines). Width and height are rounded up to
// whole points; the width is capped at `maxWidth` and the height has 1 added. Runs without a font measure in
// the 12-point system font.
ui::Size sizeWithMaxWidth(const ui::AttributedString& text, double maxWidth, unsigned numberOfLines);
