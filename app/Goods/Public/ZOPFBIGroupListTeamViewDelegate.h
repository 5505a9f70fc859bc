#pragma once

#include <memory>

#include "platform/ui/geometry/Point.h"

class ZOPTeam;
namespace ui {
class View;
}

// What a goods tile tells the page that shows it.
class ZOPFBIGroupListTeamViewDelegate {
  public:
    virtual ~ZOPFBIGroupListTeamViewDelegate() = default;
    // The plus button was tapped: the tile's item, the centre of the button in the button's own coordinates
    // and the button (the receiver converts the point into the key window for its flight to the cart).
    virtual void addShopCar(const std::shared_ptr<ZOPTeam>& team, ui::Point joinBtnPoint, ui::View& view) = 0;
    // The tile was tapped while its tap is on.
    virtual void groupListTeamViewTapWithTeam(const std::shared_ptr<ZOPTeam>& /*team*/) {}
};
