#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPHomebannerViewDelegate.h"
#include "app/Shared/ZOPHomeNineNineViewDelegate.h"

class ZOPPartner;
class ZOPTeam;

// What the rows and headers of the home-style tables report to the screen that owns the table. Every
// operation is optional: one the screen does not implement drops the report.
class ZOPHomeBaseCellDelegate : public ZOPHomebannerViewDelegate, public ZOPHomeNineNineViewDelegate {
  public:
    // An item tile inside a row was tapped: the receiver opens the item.
    virtual void homeCellShowTeam(const std::shared_ptr<ZOPTeam>& /*team*/) {}
    // The head of a shop row was tapped: the receiver opens the shop.
    virtual void partnerListCellPartnerViewTap(const std::shared_ptr<ZOPPartner>& /*partner*/) {}
    // The "更多优惠" header of a shop list was tapped: the receiver opens the full list of shops.
    virtual void homeSectionViewPartnerMore() {}
};
