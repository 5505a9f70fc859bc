#pragma once

#include "app/FlashSale/ZOPFBIPictureCell.h"

// The advertisement at the bottom of a top-category page: a full-width picture 85 high on a 375-point screen.
class ZOPFBIBottomCell : public ZOPFBIPictureCell {
  public:
    static constexpr const char* kClassName = "ZOPFBIBottomCell";
    static constexpr const char* kPlaceholder = "default_image3";

    ZOPFBIBottomCell();
    // ceil(W / 375 * 85), rounded up in single precision.
    static double RQCellHeight();
};
