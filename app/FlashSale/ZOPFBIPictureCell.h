#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// A flash-sale cell that shows one banner's picture on the page's light grey, with a placeholder until (and
// unless) the picture arrives.
class ZOPFBIPictureCell : public ui::CollectionViewCell {
  public:
    ZOPFBIPictureCell(const ui::Rect& pictureFrame, std::string placeholder);

    void setBanner(std::shared_ptr<ZOPBanner> banner);
    const std::shared_ptr<ZOPBanner>& banner() const { return banner_; }
    ui::ImageView& imageV() const { return *imageV_; }

  private:
    std::string placeholder_;
    std::shared_ptr<ZOPBanner> banner_;
    std::shared_ptr<ui::ImageView> imageV_;
};
