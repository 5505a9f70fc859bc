/*
 * Shows an order's payment banner as one picture filling the row. The image frame and the row
 * height both come from bannerHeight(), so they agree at a given screen width, and setOrder() only
 * swaps the picture and the spoken label.
 */
#include "app/Orders/ZOPOrderBannerCell.h"

#include <cmath>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Model/ZOPOrder.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPOrderBannerCell::ZOPOrderBannerCell(Style style, std::string reuseIdentifier)
    : ZOPOrderDetailBaseCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    imageV_ = std::make_shared<ui::ImageView>(ui::Rect(0, 0, ui::Screen::bounds().width(), bannerHeight()));
    imageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    imageV_->setClipsToBounds(true);
    contentView().addSubview(imageV_);
}

double ZOPOrderBannerCell::bannerHeight() {
    // At 375 wide this is 85; at 390 it is 88.4, rounded up to 89.
    return std::ceil(ui::Screen::bounds().width() / 375 * 85);
}

double ZOPOrderBannerCell::RQCellHeightWithModel(const std::any& /*model*/) {
    return bannerHeight();
}

void ZOPOrderBannerCell::setOrder(const std::shared_ptr<ZOPOrder>& order) {
    // `order` must not be null, but its banner may be: address and label are then empty, which
    // also clears what a reused cell held.
    const std::string pic = order->payokbanner ? order->payokbanner->pic : std::string();
    rq_setImageWithURL(*imageV_, pic, ui::Image::named(kPlaceholderImage));
    // The banner shows only its picture: it is read by its title.
    ui::setAccessibilityLabel(*this, order->payokbanner ? order->payokbanner->title : std::string());
}
