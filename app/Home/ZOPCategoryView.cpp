/*
 * Lays out one navigation entry and passes its taps to the delegate. The banner given to
 * setHomeNav() decides both the look and the tap: an empty url shows the overlay and makes
 * buttonClick() return early.
 */
#include "app/Home/ZOPCategoryView.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"

ZOPCategoryView::ZOPCategoryView(const ui::Rect& frame) : ui::Button(frame) {
    const double w = frame.size.width;
    setBackgroundColor(ui::Color::clear());
    // The icon is centred: in a frame 90 wide it starts at (90 - 72) / 2 = 9. The title then runs
    // from 65 to 80 within the 85-high entry.
    categoryImage_ = rq_imageViewWithFrame(ui::Rect((w - 72) / 2, 10, 72, 45));
    addSubview(categoryImage_);
    categoryTitle_ = rq_labelWithFrame(ui::Rect(0, bottom(*categoryImage_) + 10, w, 15), theme::font(12),
                                       theme::darkText(), 1);
    addSubview(categoryTitle_);
    expectImage_ = std::make_shared<ui::ImageView>(ui::Image::named(kExpectImage));
    // The centre is in the icon's own coordinates, (36, 22.5), because the overlay is its subview.
    expectImage_->setCenter(
        ui::Point(categoryImage_->bounds().width() / 2, categoryImage_->bounds().height() / 2));
    expectImage_->setHidden(true);
    categoryImage_->addSubview(expectImage_);
    addTarget(this, ui::TouchUpInside, [this](ui::Control&) { buttonClick(); });
}

void ZOPCategoryView::setHomeNav(std::shared_ptr<ZOPBanner> homeNav) {
    homeNav_ = std::move(homeNav);
    // A null entry leaves the old picture and title in place, but taps are ignored from here on.
    if (!homeNav_) return;
    rq_setImageWithURL(*categoryImage_, homeNav_->pic, ui::Image::named(kPlaceholder));
    categoryTitle_->setText(homeNav_->title);
    expectImage_->setHidden(!homeNav_->url.empty());
}

void ZOPCategoryView::buttonClick() {
    if (!homeNav_ || homeNav_->url.empty()) return;
    if (delegate_) delegate_->bannerViewTap(homeNav_);
}
