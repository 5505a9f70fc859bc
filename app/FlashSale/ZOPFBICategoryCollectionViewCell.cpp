/*
 * Shows a category's picture in a grid tile: setCategory() picks the picture and layoutSubviews()
 * derives its frame from the tile's width.
 */
#include "app/FlashSale/ZOPFBICategoryCollectionViewCell.h"

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"

ZOPFBICategoryCollectionViewCell::ZOPFBICategoryCollectionViewCell()
    : imageV_(std::make_shared<ui::ImageView>()) {
    setBackgroundColor(ui::Color::white());
    imageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill lets a picture that is not 2:1 spill over its frame, so it has to be clipped.
    imageV_->setClipsToBounds(true);
    imageV_->setBackgroundColor(theme::placeholderCyan());
    contentView().addSubview(imageV_);
}

void ZOPFBICategoryCollectionViewCell::layoutSubviews() {
    ui::CollectionViewCell::layoutSubviews();
    const double w = bounds().width();
    // A tile 155 wide gets a picture of 125 by 62.5.
    imageV_->setFrame(ui::Rect(kInset, 0, w - 2 * kInset, (w - 2 * kInset) / 2));
}

void ZOPFBICategoryCollectionViewCell::setCategory(std::shared_ptr<ZOPCategory> category) {
    category_ = std::move(category);
    // A null category is accepted and asks for an empty URL with the placeholder.
    rq_setImageWithURL(*imageV_, category_ ? category_->icon : std::string(), ui::Image::named(kPlaceholder));
}
