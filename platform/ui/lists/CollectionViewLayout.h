#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/lists/CollectionViewLayoutAttributes.h"

namespace ui {

class CollectionReusableView;
class CollectionView;

// Decides where a collection view's elements go. The collection view calls prepareLayout() after the data or
// its size changed (or after invalidateLayout()), then asks for the content size and for the attributes of
// the elements in the rectangle it is about to show. Subclasses may add decoration views: register a maker
// for the kind and return attributes of that kind.
class CollectionViewLayout {
  public:
    using DecorationFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

    CollectionViewLayout() = default;
    virtual ~CollectionViewLayout() = default;
    CollectionViewLayout(const CollectionViewLayout&) = delete;
    CollectionViewLayout& operator=(const CollectionViewLayout&) = delete;

    // The collection view using this layout, if any.
    CollectionView* collectionView() const { return collectionView_; }

    virtual void prepareLayout() {}
    virtual Size collectionViewContentSize() const { return {}; }
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
        const Rect& rect) = 0;
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& path);
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, const IndexPath& path);
    virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForDecorationView(
        const std::string& kind, const IndexPath& path);
    // Whether a change of the collection view's bounds to `newBounds` needs a new layout (size changes always
    // do).
    virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const;

    // Asks the collection view to prepare this layout again before it next lays out.
    void invalidateLayout();

    void registerDecorationView(const std::string& kind, DecorationFactory factory);
    // The maker of a decoration kind; empty when the kind is not registered.
    DecorationFactory decorationFactory(const std::string& kind) const;

  private:
    friend class CollectionView;
    CollectionView* collectionView_ = nullptr;
    std::unordered_map<std::string, DecorationFactory> decorations_;
};

}  // namespace ui
