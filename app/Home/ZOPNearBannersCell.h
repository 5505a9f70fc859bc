#pragma once

#include <any>
#include <memory>

#include "app/Foundation/Widgets/RQAutoScrollView.h"
#include "app/Home/ZOPBannerList.h"
#include "app/Shared/ZOPHomeBaseCell.h"

// The nearby tab's banner carousel; a tapped page is reported as a banner tap.
class ZOPNearBannersCell : public ZOPHomeTypedCell<ZOPBannerList> {
  public:
    static constexpr const char* kClassName = "ZOPNearBannersCell";

    explicit ZOPNearBannersCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // ceil(W / 375 * 85), whatever the model.
    static double bannerHeight();
    static double RQCellHeightWithModel(const std::any&) { return bannerHeight(); }

    RQAutoScrollView& autoScrollView() const { return *autoScrollView_; }
    const ZOPBannerList& banners() const { return banners_; }

  protected:
    void show(const ZOPBannerList& banners) override;

  private:
    std::shared_ptr<RQAutoScrollView> autoScrollView_;
    ZOPBannerList banners_;
};
