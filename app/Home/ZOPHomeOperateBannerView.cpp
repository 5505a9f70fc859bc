/*
 * Builds a banner tile from a picture, a title and a subtitle placed by a Layout. The public
 * constructor supplies the full-width measures, and the protected one lets a subclass pass its own
 * size and Layout while sharing the view setup and setBanner.
 */
#include "app/Home/ZOPHomeOperateBannerView.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Screen.h"

namespace {

ZOPHomeOperateBannerView::Layout fullWidth() {
    const double w = ui::Screen::bounds().width();
    // At a width of 375 the picture spans x 267 to 355, and the texts are 257 wide from x 10, so
    // they end exactly where the picture begins.
    return {ui::Rect(w - 20 - 88, 6, 88, 88), ui::Rect(10, 30, w - 118, 25), ui::Rect(10, 65, w - 118, 15),
            20, ZOPHomeOperateBannerView::kPlaceholder};
}

}  // namespace

ZOPHomeOperateBannerView::ZOPHomeOperateBannerView(ui::Point origin)
    : ZOPHomeOperateBannerView(origin, ui::Screen::bounds().width(), RQCellHeight(), fullWidth()) {}

ZOPHomeOperateBannerView::ZOPHomeOperateBannerView(ui::Point origin, double width, double height,
                                                   const Layout& layout)
    : ZOPBaseBannerView(ui::Rect(origin.x, origin.y, width, height)), placeholder_(layout.placeholder) {
    setBackgroundColor(ui::Color::white());
    setUserInteractionEnabled(true);
    imageV_ = rq_imageViewWithFrame(layout.image);
    imageV_->setImage(ui::Image::named(placeholder_));
    addSubview(imageV_);
    titleL_ = rq_labelWithFrame(layout.title, theme::boldFont(layout.titleFontSize), theme::darkText());
    addSubview(titleL_);
    subTitleL_ = rq_labelWithFrame(layout.subTitle, theme::font(12), theme::greyText());
    addSubview(subTitleL_);
}

void ZOPHomeOperateBannerView::setBanner(std::shared_ptr<ZOPBanner> banner) {
    // The base gets a copy of the pointer because the lines below still read the banner. A null
    // banner empties both texts, so nothing from an earlier banner stays in them.
    ZOPBaseBannerView::setBanner(banner);
    rq_setImageWithURL(*imageV_, banner ? banner->pic : std::string(), ui::Image::named(placeholder_));
    titleL_->setAttributedText(attrStringFromMarkup(banner ? banner->title : std::string()));
    subTitleL_->setText(banner ? banner->sub_title : std::string());
}
