#pragma once

#include <memory>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A stretchable badge picture with a centred white label over its whole bounds.
class LWBadgeView : public ui::ImageView {
  public:
    LWBadgeView();
    explicit LWBadgeView(const ui::Rect& frame);

    // Made on first use: clear background, white bold 10-point centred text, the badge's bounds.
    ui::Label& label();
    bool hasLabel() const { return static_cast<bool>(label_); }
    void layoutSubviews() override;

  private:
    std::shared_ptr<ui::Label> label_;
};
