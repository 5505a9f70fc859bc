#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/lists/CollectionViewLayout.h"

namespace ui {

// Items in lines: across the collection view (vertical scrolling) or down it (horizontal scrolling), a new
// line when the next item does not fit. A line of several items spreads them from one inset to the other;
// items are centred along the line's depth. Each section is its header, its inset, its lines (line spacing
// apart) and its footer. Sizes and spacings may come per section or item from a
// CollectionViewDelegateFlowLayout.
class CollectionViewFlowLayout : public CollectionViewLayout {
  public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(ScrollDirection direction);
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    double minimumInteritemSpacing() const { return itemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);
    // Only the height counts for vertical scrolling and only the width for horizontal scrolling.
    Size headerReferenceSize() const { return headerSize_; }
    void setHeaderReferenceSize(Size size);
    Size footerReferenceSize() const { return footerSize_; }
    void setFooterReferenceSize(Size size);

    void prepareLayout() override;
    Size collectionViewContentSize() const override { return contentSize_; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const Rect& rect) override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& path) override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const IndexPath& path) override;
    bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const override;

  private:
    struct Line {
        double start = 0.0;  // along the scrolling direction
        double end = 0.0;
        std::size_t first = 0;  // index of the first item
        std::size_t count = 0;
    };
    struct Section {
        double start = 0.0;
        double end = 0.0;
        std::optional<CollectionViewLayoutAttributes> header;
        std::optional<CollectionViewLayoutAttributes> footer;
        std::vector<CollectionViewLayoutAttributes> items;
        std::vector<Line> lines;
    };
    void layOutSection(std::int64_t section, std::int64_t items, double& position, double crossLength);
    void changed();

    ScrollDirection direction_ = ScrollDirection::Vertical;
    Size itemSize_{50, 50};
    double lineSpacing_ = 10.0;
    double itemSpacing_ = 10.0;
    EdgeInsets sectionInset_;
    Size headerSize_;
    Size footerSize_;

    std::vector<Section> sections_;
    Size contentSize_;
};

}  // namespace ui
