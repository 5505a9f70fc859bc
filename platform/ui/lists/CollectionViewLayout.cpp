/*
 * Supplies what a layout falls back on when a subclass overrides nothing: no attributes for a
 * single element, and no new layout when the bounds change. It also passes invalidation on to the
 * collection view and keeps the makers of decoration views by kind.
 */
#include "platform/ui/lists/CollectionViewLayout.h"

#include "platform/ui/lists/CollectionView.h"

namespace ui {

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForItem(
    const IndexPath&) {
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryView(
    const std::string&, const IndexPath&) {
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForDecorationView(
    const std::string&, const IndexPath&) {
    return std::nullopt;
}

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect&) const {
    return false;
}

void CollectionViewLayout::invalidateLayout() {
    // A layout that no collection view uses has nobody to tell, so the call does nothing.
    if (collectionView_ != nullptr) collectionView_->layoutWasInvalidated();
}

void CollectionViewLayout::registerDecorationView(const std::string& kind, DecorationFactory factory) {
    // Registering a kind again replaces its maker.
    decorations_[kind] = std::move(factory);
}

CollectionViewLayout::DecorationFactory CollectionViewLayout::decorationFactory(
    const std::string& kind) const {
    auto it = decorations_.find(kind);
    return it == decorations_.end() ? DecorationFactory() : it->second;
}

}  // namespace ui
