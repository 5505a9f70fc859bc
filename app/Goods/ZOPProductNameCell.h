#pragma once

#include <any>
#include <memory>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/text/Label.h"

class ZOPTeam;

// The first row of a shop item's page: the title, the price strip (price, struck market price, the stock
// when the item shows it) and the delivery-mode tag. It reports nothing.
class ZOPProductNameCell : public ZOPTypedCell<std::shared_ptr<ZOPTeam>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPProductNameCell";

    ZOPProductNameCell(Style style, const std::string& reuseIdentifier);

    // The title's height + 80 (10 above it, two 35-point strips below).
    static double RQCellHeightWithModel(const std::any& model);

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    ui::Label& paroductNameLabel() const { return *paroductNameLabel_; }
    ui::View& productView() const { return *productView_; }
    ui::Label& productNowMoneyLabel() const { return *productNowMoneyLabel_; }
    UILabelStrikeThrough& productOldMoneyLabel() const { return *productOldMoneyLabel_; }
    ui::Label& productNumberLabel() const { return *productNumberLabel_; }
    ui::View& imageLabelView() const { return *imageLabelView_; }
    JTImageLabel& toHome() const { return *toHome_; }

  protected:
    void show(const std::shared_ptr<ZOPTeam>& team) override;

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::Label> paroductNameLabel_;
    std::shared_ptr<ui::View> productView_;
    std::shared_ptr<ui::Label> productNowMoneyLabel_;
    std::shared_ptr<UILabelStrikeThrough> productOldMoneyLabel_;
    std::shared_ptr<ui::Label> productNumberLabel_;
    std::shared_ptr<ui::View> spaceLine_;
    std::shared_ptr<ui::View> imageLabelView_;
    std::shared_ptr<JTImageLabel> toHome_;
};
