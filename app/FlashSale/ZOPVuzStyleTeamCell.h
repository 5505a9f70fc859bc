#pragma once

#include <memory>

#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "platform/ui/lists/CollectionViewCell.h"

class ZOPTeam;

// Goods shown two per row: one goods tile on white. The tile's own tap stays off, so a tap beside its plus
// button selects the cell and the page opens the item.
class ZOPVuzStyleTeamCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPVuzStyleTeamCell";

    ZOPVuzStyleTeamCell();
    // The tile's row height.
    static double RQCellHeight();

    void setTeam(const std::shared_ptr<ZOPTeam>& team, bool cartable);
    void setTeam(const std::shared_ptr<ZOPTeam>& team) { setTeam(team, true); }
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    // Held weakly; the tile's plus button reports to it directly.
    void setDelagate(std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delegate);
    std::shared_ptr<ZOPFBIGroupListTeamViewDelegate> delagate() const { return delagate_.lock(); }
    ZOPFBIGroupListTeamView& teamView() const { return *teamView_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> delagate_;
    std::shared_ptr<ZOPFBIGroupListTeamView> teamView_;
};
