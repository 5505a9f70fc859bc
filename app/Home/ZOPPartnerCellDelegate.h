#pragma once

#include <memory>

class ZOPPartnerCell;
class ZOPTeam;

// What a shop row reports to its owner. Both are optional: a delegate that leaves one out hears nothing.
class ZOPPartnerCellDelegate {
  public:
    virtual ~ZOPPartnerCellDelegate() = default;
    // The fold button was tapped; the owner flips the row's shop `fold` and reloads the row.
    virtual void partnerCellMoreTeamButtonTap(ZOPPartnerCell& /*cell*/) {}
    // A goods tile was tapped.
    virtual void partnerCellTeamViewTap(const std::shared_ptr<ZOPTeam>& /*team*/) {}
};
