/*
 * Lets the base class apply the layout's attributes, then paints the backdrop white.
 */
#include "app/FlashSale/ZOPFBICollectionSectionView.h"

void ZOPFBICollectionSectionView::applyLayoutAttributes(
    const ui::CollectionViewLayoutAttributes& attributes) {
    ui::CollectionReusableView::applyLayoutAttributes(attributes);
    setBackgroundColor(ui::Color::white());
}
