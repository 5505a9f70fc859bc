#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Home/ZOPPartnerCellDelegate.h"
#include "app/Home/ZOPTeamView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

class ZOPPartner;

// A shop as a table row: a head line (name on the left, address and distance on the right) over one goods
// tile per item. A shop of three or more items that is not unfolded shows two tiles and a button telling how
// many more there are; the owner flips the shop's `fold` and reloads the row. Each row keeps its own pool of
// tiles, so a reused row builds no more tiles than the largest shop it has shown.
class ZOPPartnerCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPPartnerCell";
    static constexpr const char* kMoreFormat = "查看该店其他%zd个商品";
    static constexpr const char* kMoreImage = "nav_arrow_down1";
    static constexpr double kGap = 12;
    static constexpr double kHeadHeight = 32;
    static constexpr double kMoreHeight = 32;
    // Shops with fewer items always show all of them.
    static constexpr std::size_t kFoldFrom = 3;

    ZOPPartnerCell(Style style, std::string reuseIdentifier);

    static double RQCellHeightWithModel(const ZOPPartner& partner);

    void setPartner(const std::shared_ptr<ZOPPartner>& partner);
    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }
    void setDelegate(ZOPPartnerCellDelegate* delegate) { delegate_ = delegate; }
    ZOPPartnerCellDelegate* delegate() const { return delegate_; }

    ui::View& content() const { return *content_; }
    ui::View& partnerHead() const { return *partnerHead_; }
    ui::Label& partnerTitle() const { return *partnerTitle_; }
    ui::Label& partnerAddress() const { return *partnerAddress_; }
    ui::Button& moreButton();
    const std::vector<std::shared_ptr<ZOPTeamView>>& teamViews() const { return teamViews_; }
    const std::vector<std::shared_ptr<ZOPTeamView>>& resuseTeamViews() const { return resuseTeamViews_; }

    void moreButtonTap();
    void teamViewTap(const ZOPTeamView& view);

  private:
    std::shared_ptr<ZOPTeamView> reusableTeamView(const std::shared_ptr<ZOPTeam>& team, double& originY);
    void saveReusableTeamView(const std::shared_ptr<ZOPTeamView>& view);

    ZOPPartnerCellDelegate* delegate_ = nullptr;
    std::shared_ptr<ZOPPartner> partner_;
    std::shared_ptr<ui::View> content_;
    std::shared_ptr<ui::View> partnerHead_;
    std::shared_ptr<ui::Label> partnerTitle_;
    std::shared_ptr<ui::Label> partnerAddress_;
    std::shared_ptr<ui::Button> moreButton_;
    std::vector<std::shared_ptr<ZOPTeamView>> resuseTeamViews_;
    std::vector<std::shared_ptr<ZOPTeamView>> teamViews_;
};
