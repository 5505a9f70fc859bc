/*
 * Maps a display type to an item size, insets and a cell, with the same two cases in each, so a
 * section's layout and its cells agree. registerIn() must run on a collection view before cell()
 * dequeues from it, as both use the same identifiers.
 */
#include "app/FlashSale/ZOPFBIGoodsCells.h"

#include <cmath>

#include "app/FlashSale/ZOPFBITeamCell.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kNothingIdentifier = "ZOPFBINothingCellIdentifier";

}  // namespace

void ZOPFBIGoodsCells::registerIn(ui::CollectionView& collectionView) {
    collectionView.registerCellClass<ZOPVuzStyleTeamCell>(RQIdentifier<ZOPVuzStyleTeamCell>());
    collectionView.registerCellClass<ZOPFBITeamCell>(RQIdentifier<ZOPFBITeamCell>());
    collectionView.registerCellClass<ui::CollectionViewCell>(kNothingIdentifier);
}

ui::Size ZOPFBIGoodsCells::itemSize(std::int64_t displayType, const ZOPTeam& team) {
    const double w = ui::Screen::bounds().width();
    switch (displayType) {
        case kOnePerRow:
            return {w, ZOPFBITeamCell::RQCellHeightWithModel(team)};
        case kTwoPerRow:
            // Two tiles and three insets share the width, rounded down so that the pair fits: at
            // 375 wide, (375 - 30) / 2 = 172.5 gives 172, and 2 * 172 + 30 = 374. Rounded up to
            // 173 the row would need 376 and the second tile would wrap.
            return {std::floor((w - 3 * kInset) / 2), ZOPVuzStyleTeamCell::RQCellHeight()};
        default:
            return {0, 0};
    }
}

ui::EdgeInsets ZOPFBIGoodsCells::insets(std::int64_t displayType) {
    // The left inset puts the first tile at x 10, the position ZOPFBICollectionViewLayout looks
    // for when it adds backdrops.
    if (displayType == kTwoPerRow) return {kInset, kInset, kInset, kInset};
    return {};
}

std::shared_ptr<ui::CollectionViewCell> ZOPFBIGoodsCells::cell(
    ui::CollectionView& collectionView, const ui::IndexPath& path, std::int64_t displayType,
    const std::shared_ptr<ZOPTeam>& team, ZOPHomeNineNineViewDelegate* dealDelegate,
    std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> tileDelegate) {
    if (displayType == kOnePerRow) {
        auto cell = std::static_pointer_cast<ZOPFBITeamCell>(
            collectionView.dequeueReusableCell(RQIdentifier<ZOPFBITeamCell>(), path));
        cell->setTeam(team);
        cell->setDelegate(dealDelegate);
        return cell;
    }
    if (displayType == kTwoPerRow) {
        auto cell = std::static_pointer_cast<ZOPVuzStyleTeamCell>(
            collectionView.dequeueReusableCell(RQIdentifier<ZOPVuzStyleTeamCell>(), path));
        cell->setTeam(team);
        cell->setDelagate(std::move(tileDelegate));
        return cell;
    }
    // The collection view must get a cell even for an item of zero size.
    return collectionView.dequeueReusableCell(kNothingIdentifier, path);
}
