#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/text/Label.h"

class ZOPHongBao;

// The coupon row of a shop item's page: the shop's coupon offer as a ticket ("立即领取", or "已领取" once
// claimed), 60 high with the ticket in the top 50. The page claims the coupon when the row is tapped.
class ZOPTeamHongBaoCell : public ZOPTypedCell<std::shared_ptr<ZOPHongBao>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPTeamHongBaoCell";
    // The coupon ticket view, made by name from the view class registry.
    static constexpr const char* kTicketClass = "ZOPHongBaoView";
    static constexpr double kTicketHeight = 50.0;

    ZOPTeamHongBaoCell(Style style, const std::string& reuseIdentifier);

    static double RQCellHeightWithModel(const std::any&) { return 60.0; }

    const std::shared_ptr<ZOPHongBao>& hongbao() const { return hongbao_; }
    ui::View& hongbaoView() const { return *hongbaoView_; }
    // The ticket's state text while the ticket view is not registered: "立即领取" or "已领取".
    ui::Label& stateLabel() const { return *stateLabel_; }

  protected:
    void show(const std::shared_ptr<ZOPHongBao>& hongbao) override;

  private:
    std::shared_ptr<ZOPHongBao> hongbao_;
    std::shared_ptr<ui::View> hongbaoView_;
    std::shared_ptr<ui::Label> stateLabel_;
};
