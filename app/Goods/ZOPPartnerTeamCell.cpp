/*
 * Lays out one grid item from the cell's width and leaves the drawing to the shared tile. The
 * frames are fixed in the constructor, and setTeam only refills them.
 */
#include "app/Goods/ZOPPartnerTeamCell.h"

#include "app/Model/ZOPTeam.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr double kInset = 8.0;
constexpr double kTitleHeight = 35.0;
constexpr double kPriceHeight = 20.0;

// The picture as wide as the cell, the title and the prices below it, the tags under the prices.
ZOPTeamTile::Frames gridFrames(double w) {
    // For a cell 150 wide the title starts at 154, the price at 154 + 35 + 4 = 193 and the tags at
    // 193 + 20 + 10 = 223.
    const double titleTop = w + 4;
    const double priceTop = titleTop + kTitleHeight + 4;
    return {.image = ui::Rect(0, 0, w, w),
            .title = ui::Rect(kInset, titleTop, w - 2 * kInset, kTitleHeight),
            .price = ui::Rect(kInset, priceTop, 80, kPriceHeight),
            .struckPrice = ui::Rect(kInset + 80, priceTop + 5, 50, 15),
            .tags = ui::Point(kInset, priceTop + kPriceHeight + 10)};
}

}  // namespace

double ZOPPartnerTeamCell::tagGap() {
    return ui::Screen::bounds().width() > 320 ? 5.0 : 2.0;
}

ZOPPartnerTeamCell::ZOPPartnerTeamCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame), tile_(contentView(), gridFrames(frame.width())) {
    setBackgroundColor(ui::Color::white());
    layer().setCornerRadius(4);
    setClipsToBounds(true);
    tile_.title().setNumberOfLines(2);
}

void ZOPPartnerTeamCell::setTeam(std::shared_ptr<ZOPTeam> team) {
    team_ = std::move(team);
    // Both branches yield a temporary item, which lives only until show returns.
    tile_.show(team_ ? *team_ : ZOPTeam(),
               {.tagGap = tagGap(), .struckLift = 0, .fittedPrices = false, .blankWithoutPrice = true});
}
