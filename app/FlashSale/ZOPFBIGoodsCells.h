#pragma once

#include <cstdint>
#include <memory>

#include "app/Goods/Public/ZOPFBIGroupListTeamViewDelegate.h"
#include "app/Shared/ZOPHomeNineNineViewDelegate.h"
#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/lists/CollectionView.h"

class ZOPTeam;

// How the flash-sale pages show goods by a category's or topic's display type: 1 one wide deal tile per row
// (ZOPFBITeamCell), 2 two goods tiles per row (ZOPVuzStyleTeamCell) with 10-point insets; any other value
// shows nothing (zero-size items without insets).
class ZOPFBIGoodsCells {
  public:
    static constexpr std::int64_t kOnePerRow = 1;
    static constexpr std::int64_t kTwoPerRow = 2;
    static constexpr double kInset = 10.0;

    // Registers both goods cells (and the empty one) with the collection view.
    static void registerIn(ui::CollectionView& collectionView);
    static ui::Size itemSize(std::int64_t displayType, const ZOPTeam& team);
    static ui::EdgeInsets insets(std::int64_t displayType);
    // The cell showing `team`, its tile reporting to the page.
    static std::shared_ptr<ui::CollectionViewCell> cell(
        ui::CollectionView& collectionView, const ui::IndexPath& path, std::int64_t displayType,
        const std::shared_ptr<ZOPTeam>& team, ZOPHomeNineNineViewDelegate* dealDelegate,
        std::weak_ptr<ZOPFBIGroupListTeamViewDelegate> tileDelegate);
};
