#pragma once

#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/views/View.h"

// Pins the view's four edges to its superview's, inset by the given amounts (top and left inwards from the
// superview's top and left, bottom and right inwards from its bottom and right); the view keeps following the
// superview's size. A view without a superview is left as it is.
void masViewAddConstraintMakeEqualSuperViewWithInsets(ui::View& view, const ui::EdgeInsets& insets);
