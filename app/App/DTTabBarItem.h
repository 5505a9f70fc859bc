#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/controls/Button.h"
#include "platform/ui/geometry/Point.h"

class DTBadgeView;

// One button of the custom tab bar: a 32-point icon above a small title, grey and, when selected, yellow. A
// long press counts as a tap. It may carry a hint over the icon's upper right: a dot or a text badge.
class DTTabBarItem : public ui::Button {
  public:
    // Hint kinds; any other value shows nothing.
    static constexpr std::int64_t kHintNone = 0;
    static constexpr std::int64_t kHintNew = 2;
    static constexpr std::int64_t kHintDot = 3;
    static constexpr double kIconSize = 32.0;
    static constexpr double kTitleFontSize = 10.0;
    static constexpr const char* kNewBadgeText = "new";

    explicit DTTabBarItem(const ui::Rect& frame = {});
    ~DTTabBarItem() override;

    static std::shared_ptr<DTTabBarItem> tabBarItemWithTitle(const std::string& title, const ui::Image& image,
                                                             const ui::Image& selectedImage);

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const ui::Image& image() const { return image_; }
    void setImage(const ui::Image& image);
    const ui::Image& selectedImage() const { return selectedImage_; }
    void setSelectedImage(const ui::Image& image);
    ui::Point contentOffset() const { return contentOffset_; }
    void setContentOffset(ui::Point offset);
    std::int64_t hintType() const { return hintType_; }
    // Stores the kind and redraws the hint.
    void setHintType(std::int64_t type);
    // The hint's view (zero size when nothing shows).
    const DTBadgeView& badgeView() const { return *badge_; }

    // The item never looks highlighted.
    void setHighlighted(bool highlighted) override;
    ui::Rect imageRectForContentRect(const ui::Rect& contentRect) const override;
    ui::Rect titleRectForContentRect(const ui::Rect& contentRect) const override;
    void layoutSubviews() override;

  private:
    void refreshHintView();
    void showBadgeText(const std::string& text);

    std::string title_;
    ui::Image image_;
    ui::Image selectedImage_;
    ui::Point contentOffset_;
    std::int64_t hintType_ = kHintNone;
    std::shared_ptr<DTBadgeView> badge_;
};
