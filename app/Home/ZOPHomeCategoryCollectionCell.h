/*
 * Couples a shared banner with the one image view that shows it: the view exists from
 * construction, the banner only once setBanner has run.
 */
#pragma once

#include <memory>

#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// One picture tile of the category strip.
class ZOPHomeCategoryCollectionCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPHomeCategoryCollectionCell";
    static constexpr const char* kPlaceholder = "default_vuz_image";

    explicit ZOPHomeCategoryCollectionCell(const ui::Rect& frame);

    const std::shared_ptr<ZOPBanner>& banner() const { return banner_; }
    void setBanner(std::shared_ptr<ZOPBanner> banner);
    // Dereferences without a check, which holds because the constructor creates the view.
    ui::ImageView& imageView() const { return *imageView_; }

  private:
    std::shared_ptr<ZOPBanner> banner_;
    std::shared_ptr<ui::ImageView> imageView_;
};
