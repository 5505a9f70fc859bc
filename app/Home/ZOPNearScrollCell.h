#pragma once

#include <memory>

#include "app/Foundation/Widgets/RQAutoScrollViewCell.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// A page of the nearby banner carousel: the banner's picture with a 10-point margin at each side.
class ZOPNearScrollCell : public RQAutoScrollViewCell {
  public:
    static constexpr const char* kClassName = "ZOPNearScrollCell";
    static constexpr const char* kPlaceholder = "default_vuz_image";

    ZOPNearScrollCell();

    // Shows the entry's banner (its userInfo); the placeholder is the page's own.
    void setImageItem(const std::shared_ptr<RQScrollViewItem>& item, const ui::Image& placeHolder) override;
    void setBanner(std::shared_ptr<ZOPBanner> banner);
    const std::shared_ptr<ZOPBanner>& banner() const { return banner_; }
    ui::ImageView& imageV() const { return *imageV_; }

  private:
    std::shared_ptr<ZOPBanner> banner_;
    std::shared_ptr<ui::ImageView> imageV_;
};
