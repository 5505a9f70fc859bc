#include "app/Foundation/Widgets/RQAutoScrollViewCell.h"

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "platform/ui/views/Accessibility.h"

ui::ImageView& RQAutoScrollViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ui::ImageView>(bounds());
        imageView_->setClipsToBounds(true);
        imageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
        // Cells get their frame from the strip's layout after they are made; the picture follows it.
        imageView_->setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
        contentView().addSubview(imageView_);
    }
    return *imageView_;
}

void RQAutoScrollViewCell::setImageItem(const std::shared_ptr<RQScrollViewItem>& item,
                                        const ui::Image& placeHolder) {
    imageItem_ = item;
    ui::ImageView& view = imageView();
    // A page that shows only its picture is read by its entry's title.
    ui::setAccessibilityLabel(*this, item ? item->title : std::string());
    if (!item) return;
    if (!item->image.isEmpty()) {
        view.setImage(item->image);
    } else if (!item->url.empty()) {
        rq_setImageWithURL(view, item->url, placeHolder);
    }
}
