#pragma once

#include <memory>

#include "app/Shared/ZOPHomeNineNineView.h"
#include "platform/ui/lists/CollectionViewCell.h"

class ZOPTeam;

// Goods shown one per row: the full-width deal tile with its quantity stepper.
class ZOPFBITeamCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPFBITeamCell";

    ZOPFBITeamCell();
    // The deal tile's height for the item.
    static double RQCellHeightWithModel(const ZOPTeam& team);

    void setTeam(const std::shared_ptr<ZOPTeam>& team);
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    // Also the deal tile's delegate.
    void setDelegate(ZOPHomeNineNineViewDelegate* delegate);
    ZOPHomeNineNineViewDelegate* delegate() const { return delegate_; }
    ZOPHomeNineNineView& nineView() const { return *nineView_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    ZOPHomeNineNineViewDelegate* delegate_ = nullptr;
    std::shared_ptr<ZOPHomeNineNineView> nineView_;
};
