#pragma once

#include <memory>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

// What an empty list shows in place of its rows: a 120-point picture 60 points from the top, centred, and a
// grey sentence 10 points below it.
class RQTablePlaceholderView : public ui::View {
  public:
    static constexpr double kImageSide = 120.0;
    static constexpr double kImageTop = 60.0;
    static constexpr double kLabelGap = 10.0;
    static constexpr double kLabelHeight = 20.0;
    static constexpr const char* kInitialText = "傻了吧";

    explicit RQTablePlaceholderView(const ui::Rect& frame);

    ui::ImageView& imageView() const { return *imageView_; }
    ui::Label& label() const { return *label_; }

  private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> label_;
};
