/*
 * Declares a row that owns its cart-line view and a share of the line it shows, so the line lives
 * at least as long as the row displays it.
 */
#pragma once

#include <memory>

#include "app/Checkout/ZOPShopCarTeamView.h"
#include "app/Foundation/ZOPBaseTableViewCell.h"

class ZOPShopCarTeam;
class ZOPShopCarTeamViewDelegate;

// The cart's line row: one ZOPShopCarTeamView over the whole row, without selection highlight.
class ZOPShopCarTeamCell : public ZOPBaseTableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPShopCarTeamCell";
    static double RQCellHeight() { return ZOPShopCarTeamView::RQCellHeight(); }

    explicit ZOPShopCarTeamCell(std::string reuseIdentifier);

    void setShopCarTeam(const std::shared_ptr<ZOPShopCarTeam>& line, bool isSelected, bool isEdting);
    const std::shared_ptr<ZOPShopCarTeam>& shopCarTeam() const { return shopCarTeam_; }
    void setDelegate(ZOPShopCarTeamViewDelegate* delegate);

    // The view is made in the constructor and never replaced, so the reference holds for the
    // cell's lifetime.
    ZOPShopCarTeamView& shopView() const { return *shopView_; }

  private:
    std::shared_ptr<ZOPShopCarTeamView> shopView_;
    std::shared_ptr<ZOPShopCarTeam> shopCarTeam_;
};
