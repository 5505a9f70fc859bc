#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// The pictures attached to a community notice as a grid of square thumbnails, three to a row, 5 points apart.
// The notice cells hand it their notice's picture addresses and add its height to their own. Thumbnails are
// kept in a pool and reused for the next notice, since the cells holding the grid are reused.
class ZOPAtachmentView : public ui::View {
  public:
    static constexpr const char* kClassName = "ZOPAtachmentView";
    static constexpr double kGap = 5.0;
    static constexpr const char* kPlaceholderImage = "default_image1";

    ZOPAtachmentView();
    explicit ZOPAtachmentView(const ui::Rect& frame);

    // Shows the notice's pictures (addresses), loading each into a thumbnail over the placeholder, and sets
    // the view's height to the grid's.
    void setImages(const std::vector<std::string>& images);
    const std::vector<std::string>& images() const { return images_; }

    // The grid's height for a notice with these pictures: full rows count their gap below, 0 without
    // pictures.
    static double RQCellHeightWithModel(const std::vector<std::string>& images);
    // The side of a thumbnail for the screen's width.
    static double thumbnailSide();

    // A thumbnail from the pool, or a new one when the pool is empty.
    std::shared_ptr<ui::ImageView> dequeueReusableImageView();
    // Puts a thumbnail back into the pool and takes it off the grid.
    void saveReusableImageView(const std::shared_ptr<ui::ImageView>& imageView);

    const std::vector<std::shared_ptr<ui::ImageView>>& imageViews() const { return imageViews_; }
    const std::vector<std::shared_ptr<ui::ImageView>>& cachedImageViews() const { return cachedImageViews_; }

  private:
    std::vector<std::string> images_;
    std::vector<std::shared_ptr<ui::ImageView>> imageViews_;
    std::vector<std::shared_ptr<ui::ImageView>> cachedImageViews_;
};
