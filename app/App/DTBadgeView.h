#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The mark over a tab item's icon: a background picture (set by the item) with a white text on it. Setting
// the text sizes the view to fit it; no text gives the view zero size.
class DTBadgeView : public ui::ImageView {
  public:
    static constexpr double kFontSize = 10.0;

    DTBadgeView();

    ui::Label& titleLabel() { return *titleLabel_; }
    const std::optional<std::string>& badgeValue() const { return badgeValue_; }
    void setBadgeValue(const std::optional<std::string>& value);

    // Zero without a text; otherwise the picture's height and the larger of the picture's width and the
    // text's width plus the font size, up to the next whole point.
    ui::Size sizeThatFits(ui::Size size) const override;

  private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::optional<std::string> badgeValue_;
};
