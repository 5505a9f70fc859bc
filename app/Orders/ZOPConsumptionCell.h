#pragma once

#include <memory>
#include <string>

#include "app/Foundation/Widgets/JTImageLabel.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Orders/ZOPOrderBaseCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// A consumption code to show in a shop: the order's first item, the code in large type (a tap shows it as a
// bar code), whether it waits to be used, has expired (with a stamp) or was used, and the shop (a tap opens
// it).
class ZOPConsumptionCell : public ZOPOrderBaseCell {
  public:
    static constexpr const char* kClassName = "ZOPConsumptionCell";
    static constexpr const char* kWaitingText = "待使用";
    static constexpr const char* kExpiredText = texts::expired;
    static constexpr double kItemHeight = 50;
    static constexpr double kCodeHeight = 50;
    static constexpr double kShopHeight = 41;
    static constexpr double kGapHeight = 12;

    explicit ZOPConsumptionCell(Style style = Style::Default, std::string reuseIdentifier = {});

    static double RQCellHeight() { return kItemHeight + kCodeHeight + kShopHeight + kGapHeight; }
    // The code's status at `now` (seconds on the server's clock): a paid code is valid up to and including
    // its expiry second; empty for a state that has none.
    static std::string statusText(const ZOPOrder& order, std::int64_t now);

    void setOrder(std::shared_ptr<ZOPOrder> order) override;

    void tapConsumption();
    void tapToShop();

    ui::ImageView& teamPic() const { return *teamPic_; }
    ui::Label& titleLabel() const { return *titleLabel_; }
    ui::Label& numberLable() const { return *numberLable_; }
    ui::View& consumptionView() const { return *consumptionView_; }
    ui::Label& consumptionLabel() const { return *consumptionLabel_; }
    ui::View& shopView() const { return *shopView_; }
    ui::Label& stateL() const { return *stateL_; }
    JTImageLabel& shopNameLabel() const { return *shopNameLabel_; }
    ui::ImageView& guoqiV() const { return *guoqiV_; }

  private:
    std::shared_ptr<ui::View> commodityView_;
    std::shared_ptr<ui::ImageView> teamPic_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> numberLable_;
    std::shared_ptr<ui::View> consumptionView_;
    std::shared_ptr<ui::Label> consumptionLabel_;
    std::shared_ptr<ui::View> shopView_;
    std::shared_ptr<ui::Label> stateL_;
    std::shared_ptr<JTImageLabel> shopNameLabel_;
    std::shared_ptr<ui::ImageView> guoqiV_;
};
