#pragma once

#include <memory>

#include "platform/ui/views/ImageView.h"

// The arrow of the standard cells: "icon_right_more" at its natural size, its right edge 7 points from the
// screen's right edge and its vertical centre at `centerY`.
std::shared_ptr<ui::ImageView> ZOPMakeCellArrow(double centerY);
