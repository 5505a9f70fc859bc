#pragma once

#include <memory>

#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// One entry of the navigation grid: an icon with its title under it. An entry without a link is a service
// still to come: it wears the coming-soon overlay and ignores taps.
class ZOPCategoryView : public ui::Button {
  public:
    static constexpr const char* kExpectImage = "icon_expect";
    static constexpr const char* kPlaceholder = "default_nav";
    static double RQCellHeight() { return 85.0; }

    explicit ZOPCategoryView(const ui::Rect& frame);

    const std::shared_ptr<ZOPBanner>& homeNav() const { return homeNav_; }
    void setHomeNav(std::shared_ptr<ZOPBanner> homeNav);
    ZOPHomeBaseCellDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPHomeBaseCellDelegate* delegate) { delegate_ = delegate; }

    ui::ImageView& categoryImage() const { return *categoryImage_; }
    ui::Label& categoryTitle() const { return *categoryTitle_; }
    ui::ImageView& expectImage() const { return *expectImage_; }

    void buttonClick();

  private:
    std::shared_ptr<ZOPBanner> homeNav_;
    ZOPHomeBaseCellDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::ImageView> categoryImage_;
    std::shared_ptr<ui::Label> categoryTitle_;
    std::shared_ptr<ui::ImageView> expectImage_;
};
