#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "platform/ui/lists/TableViewCell.h"

class ZOPTeam;

// One row of the shop page: its goods as tiles, two across, taken from the tiles' pool. A new set of goods
// gives the row's tiles back to the pool before it takes new ones.
class ZOPSuperShopCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPSuperShopCell";
    static constexpr double kSpacing = 10.0;

    explicit ZOPSuperShopCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // (h + 10) * ceil(n / 2) + 10 for n items, h the tile's row height; 10 for none.
    static double RQCellHeightWithModel(const std::vector<std::shared_ptr<ZOPTeam>>& teams);
    // Where the tile of item `index` stands in the row.
    static ui::Point tileOrigin(std::size_t index);

    // Replaces the row's tiles; `cartable` shows their plus buttons.
    void setTeams(const std::vector<std::shared_ptr<ZOPTeam>>& teams, bool cartable);
    const std::vector<std::shared_ptr<ZOPTeam>>& teams() const { return teams_; }
    const std::vector<std::shared_ptr<ZOPFBIGroupListTeamView>>& teamViews() const { return teamViews_; }

    // Handed on to every tile (held weakly, as the tiles hold it).
    void setDelegate(std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

  private:
    std::vector<std::shared_ptr<ZOPTeam>> teams_;
    std::vector<std::shared_ptr<ZOPFBIGroupListTeamView>> teamViews_;
    std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delegate_;
};
