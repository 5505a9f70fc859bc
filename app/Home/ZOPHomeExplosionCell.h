#pragma once

#include <any>
#include <memory>

#include "app/Foundation/Widgets/RQAutoScrollView.h"
#include "app/Shared/ZOPHomeBaseCell.h"
#include "platform/ui/text/Label.h"

class ZOPBanner;

// The hot-deals carousel of the to-home section: a title between two hairlines over a carousel of item cards;
// a tapped card is reported as the item to show.
class ZOPHomeExplosionCell : public ZOPHomeTypedCell<std::shared_ptr<ZOPBanner>> {
  public:
    static constexpr const char* kClassName = "ZOPHomeExplosionCell";
    static constexpr const char* kDefaultTitle = "爆款推荐";

    explicit ZOPHomeExplosionCell(Style style = Style::Default, std::string reuseIdentifier = {});

    static double RQCellHeightWithModel(const std::any&) { return 130.0; }

    ui::Label& titleL() const { return *titleL_; }
    RQAutoScrollView& autoScrollView() const { return *autoScrollView_; }
    const std::shared_ptr<ZOPBanner>& recomend() const { return recomend_; }

  protected:
    void show(const std::shared_ptr<ZOPBanner>& banner) override;

  private:
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<RQAutoScrollView> autoScrollView_;
    std::shared_ptr<ZOPBanner> recomend_;
};
