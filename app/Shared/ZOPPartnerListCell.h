#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/Widgets/ZOPCoinLabel.h"
#include "app/Shared/ZOPHomeBaseCell.h"
#include "app/Shared/ZOPPartnerListView.h"
#include "platform/ui/gestures/GestureRecognizer.h"

class ZOPPartner;

// A shop as every list of shops shows it: the head (picture, name, "到家" or "到店", the hot mark, hours,
// address, distance and the coupon offer) and up to three of its items. A tap on the head reports the shop, a
// tap on a tile the item, both to the delegate.
class ZOPPartnerListCell : public ZOPHomeTypedCell<std::shared_ptr<ZOPPartner>> {
  public:
    static constexpr const char* kClassName = "ZOPPartnerListCell";
    static constexpr const char* kHotImage = "icon_hot";
    static constexpr const char* kCouponImage = "icon_free";
    static constexpr const char* kToHomeText = "到家";
    static constexpr const char* kAtShopText = "到店";
    static constexpr const char* kCouponFormat = "可领满%zd元减%@元红包";
    static constexpr const char* kNoThresholdFormat = "可领%@元无门槛红包";
    static constexpr std::size_t kTiles = 3;

    explicit ZOPPartnerListCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // 110 with a coupon, 75 without; plus (W - 40) / 3 + 80 with items.
    static double RQCellHeightWithModel(const std::any& model);
    static double heightForPartner(const ZOPPartner& partner);
    // The coupon offer line of a shop's coupon.
    static std::string couponText(std::int64_t threshold, const std::string& amount);

    const std::shared_ptr<ZOPPartner>& partner() const { return partner_; }
    void setPartner(std::shared_ptr<ZOPPartner> partner);

    void partnerViewTap(ui::GestureRecognizer& recognizer);
    void teamViewTap(ui::GestureRecognizer& recognizer);

    ui::View& partnerHead() const { return *partnerHead_; }
    ui::ImageView& partnerPic() const { return *partnerPic_; }
    ui::Label& partnerTitle() const { return *partnerTitle_; }
    ZOPCoinLabel& coinLabel() const { return *coinLabel_; }
    ui::ImageView& hotIView() const { return *hotIView_; }
    ui::Label& partnerTime() const { return *partnerTime_; }
    ui::Label& partnerAddress() const { return *partnerAddress_; }
    ui::Label& partnerDistance() const { return *partnerDistance_; }
    ui::View& descView() const { return *descView_; }
    JTImageLabel& descLabel() const { return *descLabel_; }
    ui::View& teamsView() const { return *teamsView_; }
    ui::View& spaceView() const { return *spaceView_; }
    const std::array<std::shared_ptr<ZOPPartnerListView>, kTiles>& listViews() const { return listViews_; }

  protected:
    void show(const std::shared_ptr<ZOPPartner>& partner) override;

  private:
    std::shared_ptr<ZOPPartner> partner_;
    std::shared_ptr<ui::View> partnerHead_;
    std::shared_ptr<ui::ImageView> partnerPic_;
    std::shared_ptr<ui::Label> partnerTitle_;
    std::shared_ptr<ZOPCoinLabel> coinLabel_;
    std::shared_ptr<ui::ImageView> hotIView_;
    std::shared_ptr<ui::Label> partnerTime_;
    std::shared_ptr<ui::Label> partnerAddress_;
    std::shared_ptr<ui::Label> partnerDistance_;
    std::shared_ptr<ui::View> descView_;
    std::shared_ptr<JTImageLabel> descLabel_;
    std::shared_ptr<ui::View> teamsView_;
    std::shared_ptr<ui::View> spaceView_;
    std::array<std::shared_ptr<ZOPPartnerListView>, kTiles> listViews_;
};
