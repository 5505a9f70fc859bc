/*
 * Finds where a section starts in a collection view's laid-out content and scrolls there.
 * scrollToTopOfSection relies on frameForHeaderForSection, and an empty result ends the scroll
 * before it starts.
 */
#include "app/FlashSale/ZOPFBISectionTop.h"

#include "platform/ui/lists/CollectionView.h"

std::optional<ui::Rect> ZOPFBISectionTop::frameForHeaderForSection(ui::CollectionView& collectionView,
                                                                   std::int64_t section) {
    // Frames are current only after pending layout has run, for example right after a reload.
    collectionView.layoutIfNeeded();
    auto& layout = collectionView.collectionViewLayout();
    const ui::IndexPath first(section, 0);
    if (const auto header =
            layout.layoutAttributesForSupplementaryView(ui::CollectionView::kSectionHeader, first))
        return header->frame;
    // The range check comes first so that numberOfItems is not asked about a section that does not
    // exist.
    if (section < 0 || section >= collectionView.numberOfSections() ||
        collectionView.numberOfItems(section) == 0)
        return std::nullopt;
    const auto item = collectionView.layoutAttributesForItem(first);
    if (!item) return std::nullopt;
    return ui::Rect(item->frame.x(), item->frame.y(), item->frame.width(), 0);
}

void ZOPFBISectionTop::scrollToTopOfSection(ui::CollectionView& collectionView, std::int64_t section,
                                            bool animated) {
    const auto frame = frameForHeaderForSection(collectionView, section);
    if (!frame) return;
    // With a top inset of 64, a section at 500 gives offset 436, so it starts right below the
    // inset.
    collectionView.setContentOffset(ui::Point(0, frame->y() - collectionView.contentInset().top), animated);
}
