/*
 * Fills a cell with one image view of a fixed frame and reloads that view whenever the banner
 * changes.
 */
#include "app/FlashSale/ZOPFBIPictureCell.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPBanner.h"

ZOPFBIPictureCell::ZOPFBIPictureCell(const ui::Rect& pictureFrame, std::string placeholder)
    : placeholder_(std::move(placeholder)), imageV_(rq_imageViewWithFrame(pictureFrame)) {
    setBackgroundColor(theme::background());
    contentView().addSubview(imageV_);
}

void ZOPFBIPictureCell::setBanner(std::shared_ptr<ZOPBanner> banner) {
    banner_ = std::move(banner);
    // Null is accepted: the load then gets an empty address, and the placeholder is passed as
    // usual.
    rq_setImageWithURL(*imageV_, banner_ ? banner_->pic : std::string(), ui::Image::named(placeholder_));
}
