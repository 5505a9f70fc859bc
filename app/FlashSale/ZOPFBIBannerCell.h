#pragma once

#include "app/FlashSale/ZOPFBIPictureCell.h"

// A topic banner of a top-category page: a 2:1 picture inset 10 on both sides.
class ZOPFBIBannerCell : public ZOPFBIPictureCell {
  public:
    static constexpr const char* kClassName = "ZOPFBIBannerCell";
    static constexpr const char* kPlaceholder = "default_vuz_image";

    ZOPFBIBannerCell();
    // (W - 20) / 2.
    static double RQCellHeight();
};
