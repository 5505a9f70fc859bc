#pragma once

#include <memory>

class ZOPTeam;

// Hears which line of an order list was tapped; without an override taps do nothing.
class ZOPShopCarOrderTableTeamsViewDelegate {
  public:
    virtual ~ZOPShopCarOrderTableTeamsViewDelegate() = default;
    virtual void orderTeamViewWithTeam(const std::shared_ptr<ZOPTeam>& /*team*/) {}
};
