#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/ZOPCoinLabel.h"
#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Foundation/ZOPCellModel.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The delivery row of the sale item pages: "配送至:" with the chosen delivery address or, while none is
// chosen, the current point's name; the "管家配送" tag when that place is not served by courier; an arrow.
// It shows a ZOPExpress, a ZOPPoi or nothing (empty text, tag shown). The page changes the address on a tap.
class ZOPVuzDelivereCell : public ZOPBaseTableViewCell, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPVuzDelivereCell";
    static constexpr double kHeight = 40.0;

    ZOPVuzDelivereCell(Style style, const std::string& reuseIdentifier);

    // Takes a ZOPExpress, a ZOPPoi or anything else for nothing.
    void setData(const std::any& data) override;
    static double RQCellHeightWithModel(const std::any&) { return kHeight; }

    // The row for the resident's place as it stands: the delivery address when one is set, else the current
    // point.
    static ZOPCellModel currentPlaceRow(ZOPCellModel::TapBlock tap);

    ui::Label& toLable() const { return *toLable_; }
    ui::Label& expressLabel() const { return *expressLabel_; }
    ZOPCoinLabel& delivereL() const { return *delivereL_; }
    ui::ImageView& accessory() const { return *accessory_; }

  private:
    std::shared_ptr<ui::Label> toLable_;
    std::shared_ptr<ui::Label> expressLabel_;
    std::shared_ptr<ZOPCoinLabel> delivereL_;
    std::shared_ptr<ui::ImageView> accessory_;
};
