/*
 * Shows one banner as a page of the carousel. The carousel hands over a scroll item,
 * setImageItem() takes the banner out of its userInfo, and setBanner() loads the picture and sets
 * the spoken title.
 */
#include "app/Home/ZOPNearScrollCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPNearBannersCell.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPNearScrollCell::ZOPNearScrollCell() {
    const double w = ui::Screen::bounds().width();
    contentView().setBackgroundColor(theme::background());
    // At a width of 375 the picture is 355 wide and runs from 10 to 365. Its height is the
    // carousel's own.
    imageV_ = rq_imageViewWithFrame(ui::Rect(10, 0, w - 20, ZOPNearBannersCell::bannerHeight()));
    contentView().addSubview(imageV_);
}

void ZOPNearScrollCell::setImageItem(const std::shared_ptr<RQScrollViewItem>& item, const ui::Image&) {
    const auto* banner = item ? std::any_cast<std::shared_ptr<ZOPBanner>>(&item->userInfo) : nullptr;
    setBanner(banner ? *banner : nullptr);
}

void ZOPNearScrollCell::setBanner(std::shared_ptr<ZOPBanner> banner) {
    banner_ = std::move(banner);
    // Runs for a null banner too: returning early would leave the former banner's picture and
    // title on a reused page.
    rq_setImageWithURL(*imageV_, banner_ ? banner_->pic : std::string(), ui::Image::named(kPlaceholder));
    // The banner shows only its picture: it is read by its title.
    ui::setAccessibilityLabel(*this, banner_ ? banner_->title : std::string());
}
