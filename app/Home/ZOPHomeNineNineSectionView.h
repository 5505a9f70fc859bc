#pragma once

#include <any>
#include <memory>

#include "app/Shared/ZOPHomeSectionView.h"
#include "platform/ui/views/ImageView.h"

// The header of a district deal block: the block's title (a text, or a picture when the title is a web
// address), its subtitle, and the flag in the block's colour.
class ZOPHomeNineNineSectionView : public ZOPHomeSectionView {
  public:
    static constexpr const char* kClassName = "ZOPHomeNineNineSectionView";

    ZOPHomeNineNineSectionView();

    // Takes a std::shared_ptr<ZOPPrefectrue>.
    void setData(const std::any& data) override;

    ui::ImageView& imageView() const { return *imageView_; }
    ui::Label& subTitleL() const { return *subTitleL_; }

  private:
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::Label> subTitleL_;
};
