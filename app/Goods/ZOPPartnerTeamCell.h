#pragma once

#include <memory>
#include <string>

#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Foundation/Widgets/ZOPCoinLabel.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// One item of a goods grid: its square picture, two-line title, price, struck-through market price and a row
// of small tags ("限量抢购" for a limited item, "库存紧张" when the stock is shown, and how it is served),
// the shown ones side by side from the title's left edge.
class ZOPPartnerTeamCell : public ui::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "ZOPPartnerTeamCell";
    static constexpr const char* kLimitTag = "限量抢购";
    static constexpr const char* kStockTag = "库存紧张";
    static constexpr const char* kToHomeTag = "配送到家";
    static constexpr const char* kAtShopTag = "到店消费";
    static constexpr const char* kPlaceholder = "default_image1";

    explicit ZOPPartnerTeamCell(const ui::Rect& frame);

    // The gap between two tags: 5 points, 2 on a screen of 320 points or less.
    static double tagGap();

    const std::shared_ptr<ZOPTeam>& team() const { return team_; }
    void setTeam(std::shared_ptr<ZOPTeam> team);

    ui::ImageView& image() const { return *image_; }
    ui::Label& title() const { return *title_; }
    ui::Label& price() const { return *price_; }
    UILabelStrikeThrough& market_price() const { return *market_price_; }
    ZOPCoinLabel& limtLabel() const { return *limtLabel_; }
    ZOPCoinLabel& productNumber() const { return *productNumber_; }
    ZOPCoinLabel& toHome() const { return *toHome_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> price_;
    std::shared_ptr<UILabelStrikeThrough> market_price_;
    std::shared_ptr<ZOPCoinLabel> limtLabel_;
    std::shared_ptr<ZOPCoinLabel> productNumber_;
    std::shared_ptr<ZOPCoinLabel> toHome_;
};
