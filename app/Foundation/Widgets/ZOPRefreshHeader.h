#pragma once

#include <memory>

#include "platform/ui/refresh/RefreshNormalHeader.h"
#include "platform/ui/views/ImageView.h"

// The lists' pull-down header: the house picture, as wide as the screen, sits behind the header's texts with
// its bottom one point above the header's bottom; the part taller than the header comes into view as the
// resident pulls further.
class ZOPRefreshHeader : public ui::RefreshNormalHeader {
  public:
    static constexpr const char* kImageName = "icon_house";
    static constexpr double kLabelFontSize = 13.0;
    // Every list's header shares one time of the last refresh, kept across launches.
    static constexpr const char* kLastUpdatedTimeKey = "ZOPRefreshHeaderLastUpdatedTimeKey";

    static std::shared_ptr<ZOPRefreshHeader> headerWithRefreshingBlock(Block block) {
        auto header = create<ZOPRefreshHeader>(std::move(block));
        header->setLastUpdatedTimeKey(kLastUpdatedTimeKey);
        return header;
    }

    // The picture's size: the screen's width and the height that keeps the image's proportions, rounded up.
    static ui::Size pictureSize(ui::Size imageSize, double screenWidth);

    // Made on the first layout.
    const std::shared_ptr<ui::ImageView>& headImage() const { return headImage_; }

    void placeSubviews() override;

  private:
    std::shared_ptr<ui::ImageView> headImage_;
};
