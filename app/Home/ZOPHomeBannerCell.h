#pragma once

#include <any>
#include <memory>

#include "app/Shared/ZOPHomeBaseCell.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// A full-width picture banner, half as high as wide, with a grey gap under it. The screen handles its tap.
class ZOPHomeBannerCell : public ZOPHomeTypedCell<std::shared_ptr<ZOPBanner>> {
  public:
    static constexpr const char* kClassName = "ZOPHomeBannerCell";
    static constexpr const char* kPlaceholder = "default_image3";

    explicit ZOPHomeBannerCell(Style style = Style::Default, std::string reuseIdentifier = {});

    // (W - 20) / 2 + 30, whatever the model.
    static double RQCellHeightWithModel(const std::any& model);

    ui::ImageView& imageV() const { return *imageV_; }

  protected:
    void show(const std::shared_ptr<ZOPBanner>& banner) override;

  private:
    std::shared_ptr<ui::ImageView> imageV_;
};
