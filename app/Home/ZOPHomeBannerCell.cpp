/*
 * Builds a banner row once in the constructor and fills it from show(). Its height depends on the
 * screen width alone, so the fixed layout and RQCellHeightWithModel() must be changed together.
 */
#include "app/Home/ZOPHomeBannerCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

double ZOPHomeBannerCell::RQCellHeightWithModel(const std::any&) {
    // On a 375-wide screen this is 177.5 + 30 = 207.5. The 30 is 10 above the picture, 10 below it
    // and the 10-high grey gap.
    return (ui::Screen::bounds().width() - 20) / 2 + 30;
}

ZOPHomeBannerCell::ZOPHomeBannerCell(Style style, std::string reuseIdentifier)
    : ZOPTypedCell(style, std::move(reuseIdentifier)) {
    const double width = ui::Screen::bounds().width();
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    contentView().addSubview(lineWithWidth(width, theme::hairline()));
    imageV_ = rq_imageViewWithFrame(ui::Rect(10, 10, width - 20, (width - 20) / 2));
    imageV_->setImage(ui::Image::named(kPlaceholder));
    contentView().addSubview(imageV_);
    auto gap = std::make_shared<ui::View>(ui::Rect(0, bottom(*imageV_) + 10, width, 10));
    gap->setBackgroundColor(theme::background());
    gap->addSubview(lineWithWidth(width, theme::hairline()));
    contentView().addSubview(gap);
}

void ZOPHomeBannerCell::show(const std::shared_ptr<ZOPBanner>& banner) {
    // A null banner is not skipped: the empty address and title replace those of the banner a
    // reused row showed before.
    rq_setImageWithURL(*imageV_, banner ? banner->pic : std::string(), ui::Image::named(kPlaceholder));
    // The picture's text is in its pixels: a screen reader reads the banner's title.
    ui::setAccessibilityLabel(*this, banner ? banner->title : std::string());
}
