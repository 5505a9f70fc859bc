/*
 * Fixes the geometry of the compact goods tile for its width and leaves the drawing of an item to
 * the shared ZOPTeamTile.
 */
#include "app/Home/ZOPTeamView.h"

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPTeam.h"

namespace {

constexpr double kInset = 10;
constexpr double kPictureSide = 92;

// The picture on the left; the title, the price and the tags beside it, the tags on the picture's bottom.
ZOPTeamTile::Frames rowFrames(double w) {
    // Text starts at 10 + 92 + 10 = 112; on a width of 375 the title gets 375 - 112 - 10 = 253.
    const double left = kInset + kPictureSide + kInset;
    return {.image = ui::Rect(kInset, kInset, kPictureSide, kPictureSide),
            .title = ui::Rect(left, kInset, w - left - kInset, 20),
            .price = ui::Rect(left, kInset + 20 + 8, 0, 20),
            .struckPrice = ui::Rect(),
            .tags = ui::Point(left, kInset + kPictureSide - ZOPTeamTile::kTagHeight)};
}

}  // namespace

ZOPTeamView::ZOPTeamView(const ui::Rect& frame) : ui::View(frame), tile_(*this, rowFrames(frame.width())) {
    setBackgroundColor(ui::Color::white());
    tile_.image().layer().setCornerRadius(2);
    auto line = lineWithWidth(frame.width(), theme::hairline());
    // The line's lower edge sits at 115, the row height, 13 below the picture's end at 102.
    setBottom(*line, RQCellHeight());
    addSubview(line);
}

void ZOPTeamView::setTeam(const std::shared_ptr<ZOPTeam>& team) {
    team_ = team;
    // team_ is already null here, so team() reports no item although the old one is still drawn.
    if (!team) return;
    tile_.show(*team, {.tagGap = 5, .struckLift = 1, .fittedPrices = true, .blankWithoutPrice = false});
}
