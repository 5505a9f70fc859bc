#pragma once

class ZOPShopCarTeam;

// Hears what a resident does with one cart line view; both operations are optional.
class ZOPShopCarTeamViewDelegate {
  public:
    virtual ~ZOPShopCarTeamViewDelegate() = default;
    // The line's stepper set its quantity to 0 (only where the owner let 0 through).
    virtual void changeValue(ZOPShopCarTeam& /*line*/) {}
    // The line's check button was tapped in edit mode.
    virtual void selectTeam(ZOPShopCarTeam& /*line*/) {}
};
