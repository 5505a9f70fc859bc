#pragma once

#include <vector>

#include "platform/ui/lists/CollectionViewFlowLayout.h"

// The flash-sale pages' flow layout: behind every row of a two-per-row goods section (whose left tile stands
// exactly 10 from the edge) a white backdrop 15 taller than the tiles, so the rows, 10 apart, read as one
// white block on the page's grey.
class ZOPFBICollectionViewLayout : public ui::CollectionViewFlowLayout {
  public:
    // The x of the left tile of a two-per-row section.
    static constexpr double kTileRowLeft = 10.0;
    static constexpr double kBackdropExtra = 15.0;

    void prepareLayout() override;
    std::vector<ui::CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const ui::Rect& rect) override;
};
