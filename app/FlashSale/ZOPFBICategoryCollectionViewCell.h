/*
 * Declares a grid tile that keeps the category it shows together with the image view that draws
 * it.
 */
#pragma once

#include <memory>

#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/views/ImageView.h"

// Enough here, as the header just holds shared pointers to it.
class ZOPCategory;

// A third-level tile of the category picker's grid: the category's picture, 2:1, inset 15 on both sides.
class ZOPFBICategoryCollectionViewCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPFBICategoryCollectionViewCell";
    static constexpr const char* kPlaceholder = "default_image3";
    // Also sets the picture's height, which is half of what the two insets leave.
    static constexpr double kInset = 15.0;

    ZOPFBICategoryCollectionViewCell();

    void setCategory(std::shared_ptr<ZOPCategory> category);
    // Null until setCategory() has run.
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    ui::ImageView& imageV() const { return *imageV_; }

    void layoutSubviews() override;

  private:
    std::shared_ptr<ZOPCategory> category_;
    // Made in the constructor and not replaced, so imageV() can return a reference.
    std::shared_ptr<ui::ImageView> imageV_;
};
