#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// The home tab's title: the delivery point's name with an arrow beside it, centred together as one group; a
// long name is cut with an ellipsis. A tap anywhere runs the tap block.
class ZOPHomeTitleView : public ui::View {
  public:
    static constexpr const char* kArrowImage = "home_right_black";

    explicit ZOPHomeTitleView(const ui::Rect& frame);
    ZOPHomeTitleView(const ui::Rect& frame, const ui::Image& rightImage);

    void setTitle(const std::string& title);
    void setTapBlock(std::function<void()> block) { tapBlock_ = std::move(block); }

    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::ImageView& rightImageView() const { return *rightImageView_; }

    void layoutSubviews() override;

  private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ImageView> rightImageView_;
    std::function<void()> tapBlock_;
};
