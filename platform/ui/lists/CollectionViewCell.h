#pragma once

#include <memory>

#include "platform/ui/lists/CollectionReusableView.h"

namespace ui {

// An item of a collection view. Put content in contentView(); the background view lies below it and the
// selected background view shows instead while the cell is selected or highlighted.
class CollectionViewCell : public CollectionReusableView {
  public:
    CollectionViewCell();
    explicit CollectionViewCell(const Rect& frame);

    View& contentView() const { return *contentView_; }
    const std::shared_ptr<View>& contentViewPointer() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void prepareForReuse() override;
    void layoutSubviews() override;

  private:
    void updateBackgrounds();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace ui
