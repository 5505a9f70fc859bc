/*
 * Builds one auto-scrolling carousel per table cell and refills it each time show() receives a
 * banner list. Each banner travels inside its scroll item's userInfo: the page cell reads it back
 * from there to draw, and the selection block reads it back to report a tap to the delegate.
 */
#include "app/Home/ZOPNearBannersCell.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Home/ZOPNearScrollCell.h"
#include "app/Model/ZOPBanner.h"
#include "platform/core/Guard.h"
#include "platform/ui/views/Screen.h"

double ZOPNearBannersCell::bannerHeight() {
    // Keeps the 375:85 proportion: 85 points at a width of 375, 93.84 before rounding up at 414.
    return ceilToPoint(ui::Screen::bounds().width() / 375 * 85);
}

ZOPNearBannersCell::ZOPNearBannersCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    autoScrollView_ = std::make_shared<RQAutoScrollView>(
        ui::Rect(0, 0, ui::Screen::bounds().width(), bannerHeight()),
        [] { return std::make_shared<ZOPNearScrollCell>(); }, RQIdentifier<ZOPNearScrollCell>());
    autoScrollView_->pageControl().setCurrentPageIndicatorTintColor(theme::barYellow());
    // The carousel belongs to the cell, so its block never outlives the cell.
    autoScrollView_->setItemSelectedBlock([this](const std::shared_ptr<RQScrollViewItem>& item) {
        // The pointer form of any_cast gives null for another type instead of throwing, so an item
        // without a banner is ignored.
        const auto* banner = item ? std::any_cast<std::shared_ptr<ZOPBanner>>(&item->userInfo) : nullptr;
        if (banner && *banner && delegate()) delegate()->bannerViewTap(*banner);
    });
    contentView().addSubview(autoScrollView_);
}

void ZOPNearBannersCell::show(const ZOPBannerList& banners) {
    banners_ = banners;
    autoScrollView_->setAutoScrolling(false);
    RQAutoScrollView::Items items;
    if (banners_) {
        for (const auto& banner : *banners_) {
            // Null entries get no page, so a page's index can differ from the banner's index in
            // the list; taps therefore go by userInfo.
            if (!banner) continue;
            auto item = RQScrollViewItem::itemWithTitle(banner->title, banner->pic, ui::Image());
            item->userInfo = banner;
            items.push_back(std::move(item));
        }
    }
    autoScrollView_->setImageItems(std::move(items));
    autoScrollView_->setAutoScrolling(true);
}
