#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/WatchedPointer.h"
#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/CollectionViewDataSource.h"
#include "platform/ui/lists/CollectionViewDelegate.h"
#include "platform/ui/lists/CollectionViewLayout.h"
#include "platform/ui/lists/ScrollView.h"

namespace ui {

// A scrolling grid of items placed by a layout. Only the elements in and near the visible rectangle have
// views: cells, section headers and footers and the layout's decoration views go back to pools by reuse
// identifier (or kind) when they scroll away and come back from dequeueReusableCell.
class CollectionView : public ScrollView {
  public:
    enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

    static constexpr const char* kSectionHeader = "SectionHeader";
    static constexpr const char* kSectionFooter = "SectionFooter";
    // How far beyond the visible rectangle elements are kept ready, in points.
    static constexpr double kTileMargin = 20.0;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    ~CollectionView() override;

    CollectionViewLayout& collectionViewLayout() const { return *layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
    CollectionViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(CollectionViewDataSource* dataSource);
    CollectionViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(CollectionViewDelegate* delegate);

    // Reuse.
    void registerCell(const std::string& reuseIdentifier, CellFactory factory);
    template <class Cell>
    void registerCellClass(const std::string& reuseIdentifier) {
        registerCell(reuseIdentifier, [] { return std::make_shared<Cell>(); });
    }
    void registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                   SupplementaryFactory factory);
    // A pooled cell (made ready by prepareForReuse) or a new one from the registered maker; never none (an
    // unregistered identifier gives a plain cell, and an error in the log).
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                            const IndexPath& path);
    std::shared_ptr<CollectionReusableView> dequeueReusableSupplementaryView(
        const std::string& kind, const std::string& reuseIdentifier, const IndexPath& path);

    // Data.
    void reloadData();
    // How many times its items were reloaded, inserted or deleted: whoever looked at the count before tells
    // by it whether they changed since (the cells a scroll reuses for other items are no change).
    std::uint64_t rowChanges() const { return rowChanges_; }
    void reloadSections(const std::vector<std::int64_t>& sections);
    void reloadItems(const std::vector<IndexPath>& paths);
    std::int64_t numberOfSections();
    std::int64_t numberOfItems(std::int64_t section);

    // Lookup.
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& path) const;
    // Cells and index paths of the items that meet the visible rectangle, in index-path order.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& path);
    // The supplementary view of a kind for a section that is on screen, if any.
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& kind,
                                                              const IndexPath& path) const;
    // Decoration views on screen, for tests and layouts that look at them.
    std::vector<std::shared_ptr<CollectionReusableView>> visibleDecorationViews() const;

    // Scrolls so the item shows at `position` (on its axis; the other axis moves the least that shows the
    // item).
    void scrollToItem(const IndexPath& path, ScrollPosition position, bool animated);

    // Selection.
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows);
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    std::vector<IndexPath> indexPathsForSelectedItems() const { return {selected_.begin(), selected_.end()}; }
    void selectItem(const std::optional<IndexPath>& path, bool animated, ScrollPosition position);
    void deselectItem(const IndexPath& path, bool animated);
    // What a tap on an item does: ask the delegate, select (or deselect when several may be selected), tell
    // it.
    void tapItem(const IndexPath& path);

    // Called by the layout's invalidateLayout().
    void layoutWasInvalidated();

    void layoutSubviews() override;
    void boundsDidChange(const Rect& oldBounds) override;
    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;

  protected:
    void contentOffsetDidChange() override;

  private:
    using Category = CollectionViewLayoutAttributes::Category;
    struct Key {
        Category category;
        std::string kind;
        IndexPath path;
        auto operator<=>(const Key&) const = default;
    };
    struct Shown {
        std::shared_ptr<CollectionReusableView> view;
        CollectionViewLayoutAttributes attributes;
    };

    void loadCounts();
    void prepareLayoutIfNeeded();
    void prepareLayoutQuietly();
    void layoutTiles();
    void recycle(const Key& key, Shown& shown);
    void recycleAll();
    std::shared_ptr<CollectionReusableView> makeView(const CollectionViewLayoutAttributes& attributes);
    void apply(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes);
    void restack();
    bool contains(const IndexPath& path) const;

    std::shared_ptr<CollectionViewLayout> layout_;
    core::WatchedPointer<CollectionViewDataSource> dataSource_;
    core::WatchedPointer<CollectionViewDelegate> delegate_;

    bool loaded_ = false;
    std::uint64_t rowChanges_ = 0;
    bool layoutValid_ = false;
    bool layingOut_ = false;
    std::vector<std::int64_t> counts_;
    std::map<Key, Shown> shown_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<CollectionReusableView>>> pool_;
    std::unordered_map<std::string, CellFactory> cellFactories_;
    std::unordered_map<std::string, SupplementaryFactory> supplementaryFactories_;

    std::set<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::optional<IndexPath> touchItem_;
};

}  // namespace ui
