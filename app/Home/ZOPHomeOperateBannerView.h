#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPBaseBannerView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The full-width to-home tile: a large title and subtitle at the left, the picture at the right.
class ZOPHomeOperateBannerView : public ZOPBaseBannerView {
  public:
    static constexpr const char* kPlaceholder = "default_image3";
    static double RQCellHeight() { return 100.0; }

    explicit ZOPHomeOperateBannerView(ui::Point origin);

    void setBanner(std::shared_ptr<ZOPBanner> banner) override;

    ui::ImageView& imageV() const { return *imageV_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::Label& subTitleL() const { return *subTitleL_; }

    // Where a tile's views go; the half-width tile uses its own sizes.
    struct Layout {
        ui::Rect image, title, subTitle;
        double titleFontSize;
        const char* placeholder;
    };

  protected:
    ZOPHomeOperateBannerView(ui::Point origin, double width, double height, const Layout& layout);

  private:
    std::shared_ptr<ui::ImageView> imageV_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::Label> subTitleL_;
    const char* placeholder_;
};
