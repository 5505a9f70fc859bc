#pragma once

#include <memory>

#include "app/Shared/ZOPTeamTile.h"
#include "platform/ui/views/View.h"

class ZOPTeam;

// The compact goods tile of a shop row: picture, title, price over the struck market price, and a line of
// small tags (daily limit, low stock, delivered to the door or used at the shop). As wide as the screen,
// RQCellHeight() high.
class ZOPTeamView : public ui::View {
  public:
    explicit ZOPTeamView(const ui::Rect& frame);

    static double RQCellHeight() { return 115; }

    // No item keeps what the tile shows.
    void setTeam(const std::shared_ptr<ZOPTeam>& team);
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }

    const ZOPTeamTile& tile() const { return tile_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    ZOPTeamTile tile_;
};
