#pragma once

#include <memory>

#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/views/ImageView.h"

// A page of the carousel: the entry's picture filling the cell. Subclasses show more of the entry.
class RQAutoScrollViewCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "RQAutoScrollViewCell";

    // Made on first use at the cell's size, aspect fill, clipped.
    ui::ImageView& imageView();
    const std::shared_ptr<RQScrollViewItem>& imageItem() const { return imageItem_; }
    // Shows the entry's picture, or loads its address with the placeholder; an entry with neither leaves the
    // picture as it is.
    virtual void setImageItem(const std::shared_ptr<RQScrollViewItem>& item, const ui::Image& placeHolder);

  private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<RQScrollViewItem> imageItem_;
};
