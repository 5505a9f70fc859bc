#pragma once

#include <memory>

#include "app/Foundation/Widgets/UILabelStrikeThrough.h"
#include "app/Foundation/Widgets/ZOPCoinLabel.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

class ZOPTeam;

// What a goods tile shows of an item, wherever the tile stands: its picture, title, price ("¥ " and the
// amount, orange, in the price font), the struck market price beside the price and a row of small tags
// ("限量抢购" for a limited item, "库存紧张" when the stock is shown, then how it is served), the shown ones
// side by side from the first tag's place. The host places the parts as its layout wants them; show() fills
// them and lines the prices and the tags up.
class ZOPTeamTile {
  public:
    static constexpr const char* kPlaceholder = "default_image1";
    static constexpr const char* kLimitTag = "限量抢购";
    static constexpr const char* kStockTag = "库存紧张";
    static constexpr double kTagHeight = 13;

    // How one kind of tile measures what it shows.
    struct Look {
        // Between two tags.
        double tagGap;
        // How far the struck price's bottom stands above the price's.
        double struckLift;
        // The prices as large as they show; else as wide as their text in one font (the price's in the
        // amount's), their heights kept.
        bool fittedPrices;
        // An item without a price shows "¥ " alone; else the price reads 0.
        bool blankWithoutPrice;
    };

    // Where the parts stand at first. The price keeps its height (the struck price too, unless fitted), the
    // tags their top, and the limit tag its left.
    struct Frames {
        ui::Rect image;
        ui::Rect title;
        ui::Rect price;
        ui::Rect struckPrice;
        ui::Point tags;
    };

    // Adds the picture (filled, clipped), the title (14 points), the price, the struck price and the tags to
    // `host`, in that order.
    ZOPTeamTile(ui::View& host, const Frames& frames);

    void show(const ZOPTeam& team, const Look& look) const;

    ui::ImageView& image() const { return *image_; }
    ui::Label& title() const { return *title_; }
    ui::Label& price() const { return *price_; }
    UILabelStrikeThrough& struckPrice() const { return *struckPrice_; }
    ZOPCoinLabel& limitTag() const { return *limitTag_; }
    ZOPCoinLabel& stockTag() const { return *stockTag_; }
    ZOPCoinLabel& serveTag() const { return *serveTag_; }

  private:
    std::shared_ptr<ui::ImageView> image_;
    std::shared_ptr<ui::Label> title_;
    std::shared_ptr<ui::Label> price_;
    std::shared_ptr<UILabelStrikeThrough> struckPrice_;
    std::shared_ptr<ZOPCoinLabel> limitTag_;
    std::shared_ptr<ZOPCoinLabel> stockTag_;
    std::shared_ptr<ZOPCoinLabel> serveTag_;
};
