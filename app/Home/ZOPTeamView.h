#pragma once

#include <memory>
#include <string>

#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Foundation/Widgets/ZOPCoinLabel.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/View.h"

class ZOPTeam;

// The compact goods tile of a shop row: picture, title, price over the struck market price, and a line of
// small tags (daily limit, low stock, delivered to the door or used at the shop). As wide as the screen,
// RQCellHeight() high.
class ZOPTeamView : public ui::View {
  public:
    static constexpr const char* kPlaceholder = "default_image1";
    static constexpr const char* kLimitText = "限量抢购";
    static constexpr const char* kLowStockText = "库存紧张";
    static constexpr const char* kToHomeText = "配送到家";
    static constexpr const char* kAtShopText = "到店消费";
    static constexpr const char* kPriceFont = "HelveticaNeue";

    explicit ZOPTeamView(const ui::Rect& frame);

    static double RQCellHeight() { return 115; }

    void setTeam(const std::shared_ptr<ZOPTeam>& team);
    const std::shared_ptr<ZOPTeam>& team() const { return team_; }

    ui::ImageView& image() const { return *image_; }
    ui::Label& title() const { return *title_; }
    ui::Label& price() const { return *price_; }
    UILabelStrikeThrough& oldMoney() const { return *oldMoney_; }
    ZOPCoinLabel& limtLabel() const { return *limtLabel_; }
    ZOPCoinLabel& productNumber() const { return *productNumber_; }
    ZOPCoinLabel& toHome() const { return *toHome_; }

  private:
    std::shared_ptr<ZOPTeam> team_;
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> price_;
    std::shared_ptr<UILabelStrikeThrough> oldMoney_;
    std::shared_ptr<ZOPCoinLabel> limtLabel_;
    std::shared_ptr<ZOPCoinLabel> productNumber_;
    std::shared_ptr<ZOPCoinLabel> toHome_;
};
