#pragma once

#include <any>
#include <memory>

#include "app/Goods/ZOPPartnerHeadDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/CollectionReusableView.h"
#include "platform/ui/text/Label.h"

class ZOPPartner;

// The head of a shop laid out as a grid of goods: a white band with the shop's name and a call button, the
// shop box (distance, address with an arrow, opening hours), for a shop that serves at home the to-home box
// (fee and hours), and the grid's heading. The distance, the address and the arrow ask the delegate to show
// where the shop is.
class ZOPPartnerHeaderView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPPartnerHeaderView";
    static constexpr const char* kTelephoneImage = "icon_telephone";
    static constexpr const char* kShopBoxTitle = "门店信息";
    static constexpr const char* kToHomeBoxTitle = "上门信息";
    static constexpr const char* kHeading = "热销宝贝";
    static constexpr double kBandHeight = 45.0;
    static constexpr double kShopBoxHeight = 130.0;
    static constexpr double kToHomeBoxHeight = 100.0;
    static constexpr double kGap = 12.0;
    static constexpr double kHeadingHeight = 14.0;

    explicit ZOPPartnerHeaderView(const ui::Rect& frame);

    // The height the header needs for a shop (a shared_ptr<ZOPPartner>): without the to-home box for a shop
    // that serves only at the shop ("N"), with it otherwise (also without a shop or its mode).
    static double RQCellHeightWithModel(const std::any& model);
    static double heightForPartner(const ZOPPartner* partner);
    // The texts of the to-home box.
    static std::string toHomeFeeText(const ZOPPartner& partner);
    static std::string toHomeTimeText(const ZOPPartner& partner);

    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }
    // Fills the texts and places the boxes.
    void setPartner(std::shared_ptr<ZOPPartner> partner);

    // Held weakly.
    void setDelegate(std::weak_ptr<ZOPPartnerHeadDelegate> delegate) { delegate_ = std::move(delegate); }

    // The band's action: the call sheet of the shop's number; nothing without a number.
    void partnerPhone();
    // The distance, address and arrow taps.
    void tapAction();

    // Made on first use and added to the header.
    ui::View& tohomeInfoView();
    bool hasTohomeInfoView() const { return tohomeInfoView_ != nullptr; }

    ui::Button& infoButton() const { return *infoButton_; }
    ui::Label& nameLabel() const { return *nameLabel_; }
    ui::View& shopInfoView() const { return *shopInfoView_; }
    ui::Label& distanceLabel() const { return *distanceLabel_; }
    ui::Label& addressLabel() const { return *addressLabel_; }
    ui::View& arrowView() const { return *arrowView_; }
    ui::Label& onTimeLabel() const { return *onTimeLabel_; }
    ui::Label& tohomeFeeLabel() const { return *tohomeFeeLabel_; }
    ui::Label& tohomeTimeLabel() const { return *tohomeTimeLabel_; }
    ui::Label& titleL() const { return *titleL_; }

  private:
    void buildBand(double w);
    void buildShopBox(double w);
    // Makes `view` answer a tap with tapAction.
    void tapsShowLocation(ui::View& view);

    std::shared_ptr<ZOPPartner> partner_;
    std::weak_ptr<ZOPPartnerHeadDelegate> delegate_;
    std::shared_ptr<ui::Button> infoButton_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::View> shopInfoView_;
    std::shared_ptr<ui::Label> distanceLabel_;
    std::shared_ptr<ui::Label> addressLabel_;
    std::shared_ptr<ui::View> arrowView_;
    std::shared_ptr<ui::Label> onTimeLabel_;
    std::shared_ptr<ui::View> tohomeInfoView_;
    std::shared_ptr<ui::Label> tohomeFeeLabel_;
    std::shared_ptr<ui::Label> tohomeTimeLabel_;
    std::shared_ptr<ui::Label> titleL_;
};
