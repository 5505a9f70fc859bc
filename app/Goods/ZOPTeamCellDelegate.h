#pragma once

#include <memory>

class ZOPTeam;

// What the rows of the item pages report: every touch goes to the page through here. Each message does
// nothing unless the page answers it.
class ZOPTeamCellDelegate {
  public:
    virtual ~ZOPTeamCellDelegate() = default;
    // The shop band or "进入店铺": the item's shop page.
    virtual void comeShop(const std::shared_ptr<ZOPTeam>& /*team*/) {}
    // "联系商家": the call sheet for the shop's number.
    virtual void contactShop(const std::shared_ptr<ZOPTeam>& /*team*/) {}
    // The location band: the shop on the map.
    virtual void shopLocation(const std::shared_ptr<ZOPTeam>& /*team*/) {}
    // A countdown of the item's sale ran out: load the item again.
    virtual void finishTimer() {}
    // The coupon row: claim the shop's coupon.
    virtual void receiveHongBao() {}
    // The activity line of the limits row: the activity's page.
    virtual void teamOperation(const std::shared_ptr<ZOPTeam>& /*team*/) {}
};
