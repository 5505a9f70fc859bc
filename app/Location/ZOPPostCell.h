#pragma once

#include <memory>

#include "app/Location/ZOPPostCellDelegate.h"
#include "app/Model/ZOPPackage.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/AttributedString.h"
#include "platform/ui/text/Label.h"

// A parcel of the parcel station: its state band (signed for, booked to the door), courier and waybill,
// description, arrival, the delivery address when it goes to the door, and the buttons that fit its state.
class ZOPPostCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPPostCell";
    static constexpr const char* kDelivered = "delivered";
    static constexpr const char* kDelivering = "delivering";
    static constexpr const char* kToHome = "Y";
    static constexpr double kBandHeight = 30.0;
    static constexpr double kRowHeight = 45.0;
    static constexpr double kButtonBarHeight = 50.0;
    static constexpr double kGapHeight = 10.0;

    explicit ZOPPostCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // The row's height for the parcel (220, 175, 270 or 195 by state).
    static double RQCellHeightWithModel(const ZOPPackage& post);
    // The courier and the waybill number: "<courier> " then " 运单编号: <number>" in smaller grey.
    static ui::AttributedString companyText(const ZOPPackage& post);
    // The state band's text; empty for a parcel waiting at the station.
    static std::string stateText(const ZOPPackage& post);

    void setPost(std::shared_ptr<ZOPPackage> post);
    const std::shared_ptr<ZOPPackage>& post() const { return post_; }
    void setDelegate(std::weak_ptr<ZOPPostCellDelegate> delegate) { delegate_ = std::move(delegate); }

    ui::View& topView() const { return *topView_; }
    ui::Label& stateLabel() const { return *stateLabel_; }
    ui::View& detailView() const { return *detailView_; }
    ui::Label& postCompanyLabel() const { return *postCompanyLabel_; }
    ui::Label& packageDetailLabel() const { return *packageDetailLabel_; }
    ui::Label& timeLabel() const { return *timeLabel_; }
    ui::Label& expressLabel() const { return *expressLabel_; }
    ui::View& buttonView() const { return *buttonView_; }
    ui::Button& leftButton() const { return *leftButton_; }
    ui::Button& riguhtButton() const { return *riguhtButton_; }
    ui::View& spaceView() const { return *spaceView_; }

    void leftAction();
    void rightAction();

  private:
    std::shared_ptr<ZOPPackage> post_;
    std::weak_ptr<ZOPPostCellDelegate> delegate_;
    std::shared_ptr<ui::View> topView_;
    std::shared_ptr<ui::Label> stateLabel_;
    std::shared_ptr<ui::View> detailView_;
    std::shared_ptr<ui::Label> postCompanyLabel_;
    std::shared_ptr<ui::Label> packageDetailLabel_;
    std::shared_ptr<ui::Label> timeLabel_;
    std::shared_ptr<ui::Label> expressLabel_;
    std::shared_ptr<ui::View> addressLine_;
    std::shared_ptr<ui::View> buttonView_;
    std::shared_ptr<ui::Button> leftButton_;
    std::shared_ptr<ui::Button> riguhtButton_;
    std::shared_ptr<ui::View> spaceView_;
    std::shared_ptr<ui::View> topLine_;
};
