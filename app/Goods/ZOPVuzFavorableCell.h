#pragma once

#include <any>
#include <memory>
#include <string>

#include "app/Foundation/ZOPTypedCell.h"
#include "app/Goods/ZOPTeamBaseCell.h"
#include "platform/ui/views/ImageView.h"

class ZOPBanner;

// A banner row of the sale item pages: the banner's picture across the screen at 375 : 85. The page opens
// the banner's link on a tap.
class ZOPVuzFavorableCell : public ZOPTypedCell<std::shared_ptr<ZOPBanner>>, public ZOPTeamBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPVuzFavorableCell";

    ZOPVuzFavorableCell(Style style, const std::string& reuseIdentifier);

    // The screen's width / 375 * 85, rounded up to a whole point.
    static double RQCellHeightWithModel(const std::any& = {});

    const std::shared_ptr<ZOPBanner>& vuzBanner() const { return vuzBanner_; }
    ui::ImageView& bannerImageView() const { return *bannerImageView_; }

  protected:
    void show(const std::shared_ptr<ZOPBanner>& banner) override;

  private:
    std::shared_ptr<ZOPBanner> vuzBanner_;
    std::shared_ptr<ui::ImageView> bannerImageView_;
};
