#pragma once

#include <memory>

#include "app/FlashSale/ZOPFBICategorySelectedViewDelegate.h"
#include "app/FlashSale/ZOPFBIGoodsTileDelegate.h"

class ZOPBanner;
class ZOPTeam;

// What a top-category page, its goods tiles and its category picker ask of the shop screen that holds the
// page: the tiles' cart road (answered by ZOPFBIGoodsTileDelegate for the holder's shop and cart button), the
// picker's choice, and opening an item or a topic.
class ZOPFBIGroupTeamsViewControllerDelegate : public ZOPFBIGoodsTileDelegate,
                                               public ZOPFBICategorySelectedViewDelegate {
  public:
    virtual void showTeam(const std::shared_ptr<ZOPTeam>& team) = 0;
    virtual void showTopic(const std::shared_ptr<ZOPBanner>& topic) = 0;
};
