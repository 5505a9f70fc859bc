/*
 * Builds a category tile as one rounded picture over its whole bounds, and swaps the picture and
 * the spoken label together whenever a banner is set.
 */
#include "app/Home/ZOPHomeCategoryCollectionCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Model/ZOPBanner.h"
#include "platform/ui/views/Accessibility.h"

ZOPHomeCategoryCollectionCell::ZOPHomeCategoryCollectionCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame) {
    imageView_ = rq_imageViewWithFrame(bounds());
    imageView_->setImage(ui::Image::named(kPlaceholder));
    imageView_->layer().setCornerRadius(6);
    contentView().addSubview(imageView_);
}

void ZOPHomeCategoryCollectionCell::setBanner(std::shared_ptr<ZOPBanner> banner) {
    banner_ = std::move(banner);
    // A null banner is allowed: the label becomes empty and the picture request gets an empty
    // address beside the placeholder.
    ui::setAccessibilityLabel(*this, banner_ ? banner_->title : std::string());
    rq_setImageWithURL(*imageView_, banner_ ? banner_->pic : std::string(), ui::Image::named(kPlaceholder));
}
