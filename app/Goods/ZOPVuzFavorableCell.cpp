/*
 * Shows one banner picture across a table row, sized from the screen's width, and keeps the banner
 * it was last given.
 */
#include "app/Goods/ZOPVuzFavorableCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPVuzFavorableCell::ZOPVuzFavorableCell(Style style, const std::string& reuseIdentifier)
    : ZOPTypedCell(style, reuseIdentifier) {
    setBackgroundColor(ui::Color::white());
    setSelectionStyle(SelectionStyle::None);
    // The frame comes from the same function as the row's height, so picture and row agree.
    bannerImageView_ =
        rq_imageViewWithFrame(ui::Rect(0, 0, ui::Screen::bounds().width(), RQCellHeightWithModel()));
    contentView().addSubview(bannerImageView_);
}

// The model is ignored: a width of 375 gives 85, and 414 gives 93.84, so 94.
double ZOPVuzFavorableCell::RQCellHeightWithModel(const std::any&) {
    return ceilToPoint(ui::Screen::bounds().width() / 375 * 85);
}

// A null banner is accepted: address and title become empty, so a reused row drops the old title.
void ZOPVuzFavorableCell::show(const std::shared_ptr<ZOPBanner>& banner) {
    vuzBanner_ = banner;
    rq_setImageWithURL(*bannerImageView_, banner ? banner->pic : std::string(),
                       ui::Image::named("default_image3"));
    // The picture's text is in its pixels: a screen reader reads the banner's title.
    ui::setAccessibilityLabel(*this, banner ? banner->title : std::string());
}
