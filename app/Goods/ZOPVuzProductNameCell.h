#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Foundation/ZOPBaseTableViewCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/controls/TimerLabel.h"
#include "platform/ui/controls/TimerLabelDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// The first row of a flash-sale item's page: a price band (price, struck market price, the stock once the
// sale has begun, and at the right the sale's phase with a countdown on the server's clock or the days
// left), the title and the tags (delivery mode, refund). When a running countdown ends the row asks its
// delegate for `finishTimer`, which loads the item again and so moves the row to the sale's next phase.
//
// Subclasses (rows of other pages showing an item with a sale window) keep every view below, built before
// their own constructor runs; they take their own model in setData, hand the item to show() first and then
// adjust the views, and give their own height.
class ZOPVuzProductNameCell : public ZOPBaseTableViewCell,
                              public ZOPTeamBaseCell,
                              public ui::TimerLabelDelegate {
  public:
    static constexpr const char* kClassName = "ZOPVuzProductNameCell";
    static constexpr double kBandHeight = 50.0;
    static constexpr double kStripHeight = 30.0;

    ZOPVuzProductNameCell(Style style, const std::string& reuseIdentifier);
    ~ZOPVuzProductNameCell() override;

    // Takes a std::shared_ptr<ZOPTeam>.
    void setData(const std::any& data) override;
    // The band, 10 above the title, the title and the tag strip: title height + 90.
    static double RQCellHeightWithModel(const std::any& model);

    // The countdown's end: `finishTimer` to the delegate.
    void timerLabelDidFinish(ui::TimerLabel& label) override;

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    ui::ImageView& backImageView() const { return *backImageView_; }
    ui::Label& productNowMoneyLabel() const { return *productNowMoneyLabel_; }
    UILabelStrikeThrough& productOldMoneyLabel() const { return *productOldMoneyLabel_; }
    ui::Label& restNumberLabel() const { return *restNumberLabel_; }
    ui::Label& tipLabel() const { return *tipLabel_; }
    JTImageLabel& timeLabel() const { return *timeLabel_; }
    ui::TimerLabel& timerL() const { return *timerL_; }
    ui::Label& paroductNameLabel() const { return *paroductNameLabel_; }
    ui::View& imageLabelView() const { return *imageLabelView_; }
    JTImageLabel& toHome() const { return *toHome_; }
    JTImageLabel& noReason() const { return *noReason_; }
    ui::View& lineView() const { return *lineView_; }
    // Never made by this row: null.
    const std::shared_ptr<JTImageLabel>& limtProductLabel() const { return limtProductLabel_; }

  protected:
    // Fills and lays out the views for the item and sets the countdown by the sale's phase.
    void show(const std::shared_ptr<ZOPTeam>& team);
    // A tag of the strip: the round mark and a grey 12-point text.
    static std::shared_ptr<JTImageLabel> rowTag(const ui::Rect& frame);

  private:
    void showPrices(const ZOPTeam& item);
    void showPhase(const ZOPTeam& item);
    void showTags(const ZOPTeam& item);

    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::ImageView> backImageView_;
    std::shared_ptr<ui::Label> productNowMoneyLabel_;
    std::shared_ptr<UILabelStrikeThrough> productOldMoneyLabel_;
    std::shared_ptr<ui::Label> restNumberLabel_;
    std::shared_ptr<ui::Label> tipLabel_;
    std::shared_ptr<JTImageLabel> timeLabel_;
    std::shared_ptr<ui::TimerLabel> timerL_;
    std::shared_ptr<ui::Label> paroductNameLabel_;
    std::shared_ptr<ui::View> imageLabelView_;
    std::shared_ptr<JTImageLabel> toHome_;
    std::shared_ptr<JTImageLabel> noReason_;
    std::shared_ptr<ui::View> lineView_;
    std::shared_ptr<JTImageLabel> limtProductLabel_;
};
