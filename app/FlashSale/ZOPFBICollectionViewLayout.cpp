/*
 * Adds backdrops to what the flow layout returns: prepareLayout() registers their class, and
 * layoutAttributesForElementsInRect() adds one for each left tile it finds.
 */
#include "app/FlashSale/ZOPFBICollectionViewLayout.h"

#include "app/FlashSale/ZOPFBICollectionSectionView.h"
#include "app/FlashSale/ZOPVuzStyleTeamCell.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "platform/ui/lists/CollectionView.h"

void ZOPFBICollectionViewLayout::prepareLayout() {
    ui::CollectionViewFlowLayout::prepareLayout();
    registerDecorationView(RQIdentifier<ZOPFBICollectionSectionView>(),
                           [] { return std::make_shared<ZOPFBICollectionSectionView>(); });
}

std::vector<ui::CollectionViewLayoutAttributes> ZOPFBICollectionViewLayout::layoutAttributesForElementsInRect(
    const ui::Rect& rect) {
    auto attributes = ui::CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    const double contentWidth = collectionViewContentSize().width;
    const std::size_t count = attributes.size();
    // The count is taken first because push_back() grows the vector, so the added backdrops are
    // not visited. The reference to the cell is fetched anew on each pass, as growth can move the
    // elements.
    for (std::size_t i = 0; i < count; ++i) {
        const auto& cell = attributes[i];
        // Matches once per row: the right tile starts further in, and a full-width cell starts at
        // 0.
        if (cell.category != ui::CollectionViewLayoutAttributes::Category::Cell ||
            cell.frame.x() != kTileRowLeft) {
            continue;
        }
        auto backdrop = ui::CollectionViewLayoutAttributes::forDecorationView(
            RQIdentifier<ZOPFBICollectionSectionView>(), cell.indexPath);
        backdrop.frame = ui::Rect(0, cell.frame.y() - sectionInset().top, contentWidth,
                                  ZOPVuzStyleTeamCell::RQCellHeight() + kBackdropExtra);
        // One below its tile, so the backdrop is drawn behind it.
        backdrop.zIndex = cell.zIndex - 1;
        attributes.push_back(backdrop);
    }
    return attributes;
}
