#pragma once

#include <memory>

#include "app/Shared/ZOPTeamTile.h"
#include "platform/ui/lists/CollectionViewCell.h"

class ZOPTeam;

// One item of a goods grid: its square picture over a two-line title, the price with the struck-through
// market price and a row of small tags, the shown ones side by side from the title's left edge.
class ZOPPartnerTeamCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPPartnerTeamCell";

    explicit ZOPPartnerTeamCell(const ui::Rect& frame);

    // The gap between two tags: 5 points, 2 on a screen of 320 points or less.
    static double tagGap();

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    // No item shows an empty one.
    void setTeam(std::shared_ptr<ZOPTeam> team);

    const ZOPTeamTile& tile() const { return tile_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    ZOPTeamTile tile_;
};
