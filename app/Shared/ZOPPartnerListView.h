#pragma once

#include <memory>

#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

class ZOPTeam;

// One item tile under a shop row: the picture with an optional discount mark, the name and the price.
class ZOPPartnerListView : public ui::View {
  public:
    static constexpr const char* kPlaceholder = "default_image1";
    static constexpr const char* kMarkImage = "discount_small_mark";

    explicit ZOPPartnerListView(const ui::Rect& frame);

    // (W - 40) / 3 + 50: a tile's height on this screen.
    static double RQCellHeight();
    // (W - 40) / 3: a tile's width, three to a row with 10-point gaps.
    static double tileWidth();

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    void setTeam(std::shared_ptr<ZOPTeam> team);

    ui::ImageView& imageView() const { return *imageView_; }
    ui::ImageView& markImage() const { return *markImage_; }
    ui::Label& markLabel() const { return *markLabel_; }
    ui::Label& nameLabel() const { return *nameLabel_; }
    ui::Label& priceLabel() const { return *priceLabel_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::ImageView> imageView_;
    std::shared_ptr<ui::ImageView> markImage_;
    std::shared_ptr<ui::Label> markLabel_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> priceLabel_;
};
