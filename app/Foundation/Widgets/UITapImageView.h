#pragma once

#include <functional>
#include <string>

#include "platform/ui/views/ImageView.h"

// An image view that runs a block when tapped.
class UITapImageView : public ui::ImageView {
  public:
    using TapAction = std::function<void(UITapImageView&)>;

    UITapImageView();
    explicit UITapImageView(const ui::Rect& frame);

    const TapAction& tapAction() const { return tapAction_; }
    // Stores the block; the first call also makes the view take touches and adds its one tap recogniser.
    void addTapBlock(TapAction block);
    // Loads the picture at the URL into the view (the placeholder until it comes), then addTapBlock.
    void setImageWithUrl(const std::string& url, const ui::Image& placeholder, TapAction block);
    // Calls the block with this view, when there is one.
    void tap();

  private:
    TapAction tapAction_;
};
