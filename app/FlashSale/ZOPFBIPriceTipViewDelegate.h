#pragma once

#include "platform/ui/geometry/Point.h"

class ZOPTeam;
namespace ui {
class View;
}

// Whoever places a price tip and buys or adds its item.
class ZOPFBIPriceTipViewDelegate {
  public:
    virtual ~ZOPFBIPriceTipViewDelegate() = default;
    // The resident tapped "加入购物车": the item, the centre of the chip's text in the chip's own coordinates
    // (where a flight to the cart starts) and the chip.
    virtual void priceTipViewBuy(const ZOPTeam& team, ui::Point joinBtnPoint, ui::View& view) = 0;
};
