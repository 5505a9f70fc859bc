#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/views/ImageView.h"

// The picture banner shown after a payment, as wide as the screen; the screen handles its tap.
class ZOPOrderBannerCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPOrderBannerCell";
    static constexpr const char* kPlaceholderImage = "default_image3";

    explicit ZOPOrderBannerCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // Shows the order's banner picture; the order is not kept.
    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    // 85 points at 375 wide, in proportion, up to the next whole point.
    static double RQCellHeightWithModel(const std::any& model);
    static double bannerHeight();

    ui::ImageView& imageV() const { return *imageV_; }

  private:
    std::shared_ptr<ui::ImageView> imageV_;
};
