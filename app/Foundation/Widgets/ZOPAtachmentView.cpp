/*
 * Lays picture addresses out as a grid of image views and sets the view's own height to match.
 * Each new list first sends the shown thumbnails to a pool, then takes views from it and creates
 * more only when it runs dry; surplus views wait there for a longer list. Side and height are
 * static calculations, so a cell can be measured without a grid.
 */
#include "app/Foundation/Widgets/ZOPAtachmentView.h"

#include "app/Foundation/Categories/UIImageView+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr std::size_t kColumns = 3;
// What the notice cells keep beside the grid across the screen.
constexpr double kCellMargins = 89.0;

}  // namespace

ZOPAtachmentView::ZOPAtachmentView() : ZOPAtachmentView(ui::Rect()) {}

ZOPAtachmentView::ZOPAtachmentView(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::white());
}

// On a screen 375 wide: (375 - 89 - 10) / 3 = 92.
double ZOPAtachmentView::thumbnailSide() {
    const double screenWidth = ui::Screen::bounds().size.width;
    return ceilToPoint((screenWidth - kCellMargins - 2 * kGap) / kColumns);
}

// With a side of 92, seven pictures make two full rows and one partial row: 2 * 5 + 3 * 92 = 286.
// Three pictures give 97, since a full last row still counts its gap.
double ZOPAtachmentView::RQCellHeightWithModel(const std::vector<std::string>& images) {
    const std::size_t fullRows = images.size() / kColumns;
    const std::size_t rows = fullRows + (images.size() % kColumns != 0 ? 1 : 0);
    const float rowsHeight = static_cast<float>(static_cast<double>(rows) * thumbnailSide());
    return static_cast<double>(fullRows) * kGap + static_cast<double>(rowsHeight);
}

void ZOPAtachmentView::setImages(const std::vector<std::string>& images) {
    images_ = images;
    setHeight(*this, RQCellHeightWithModel(images_));
    // Must come before the loop below, which can then reuse these views.
    for (const auto& shown : imageViews_) saveReusableImageView(shown);
    imageViews_.clear();
    const double side = thumbnailSide();
    const ui::Image placeholder = ui::Image::named(kPlaceholderImage);
    for (std::size_t i = 0; i < images_.size(); ++i) {
        auto thumbnail = dequeueReusableImageView();
        // With a side of 92, index 4 falls in column 1 of row 1, at x 97 and y 97.
        const double column = static_cast<double>(i % kColumns);
        const double row = static_cast<double>(i / kColumns);
        thumbnail->setFrame(ui::Rect(column * (side + kGap), row * (side + kGap), side, side));
        rq_setImageWithURL(*thumbnail, images_[i], placeholder);
        addSubview(thumbnail);
        imageViews_.push_back(thumbnail);
    }
}

std::shared_ptr<ui::ImageView> ZOPAtachmentView::dequeueReusableImageView() {
    if (cachedImageViews_.empty()) {
        const double side = thumbnailSide();
        return rq_imageViewWithFrame(ui::Rect(0, 0, side, side));
    }
    auto reused = cachedImageViews_.front();
    cachedImageViews_.erase(cachedImageViews_.begin());
    return reused;
}

void ZOPAtachmentView::saveReusableImageView(const std::shared_ptr<ui::ImageView>& imageView) {
    if (!imageView) return;
    cachedImageViews_.push_back(imageView);
    imageView->removeFromSuperview();
}
