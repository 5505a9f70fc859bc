#include "platform/ui/lists/CollectionView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/views/Touch.h"

namespace ui {

namespace {
std::string cellPoolKey(const std::string& identifier) {
    return "cell\n" + identifier;
}
std::string supplementaryPoolKey(const std::string& kind, const std::string& identifier) {
    return "supplementary\n" + kind + "\n" + identifier;
}
std::string decorationPoolKey(const std::string& kind) {
    return "decoration\n" + kind;
}

int categoryOrder(CollectionViewLayoutAttributes::Category category) {
    switch (category) {
        case CollectionViewLayoutAttributes::Category::DecorationView:
            return 0;
        case CollectionViewLayoutAttributes::Category::Cell:
            return 1;
        case CollectionViewLayoutAttributes::Category::SupplementaryView:
            return 2;
    }
    return 1;
}

// A view of the reuse pool, prepared for reuse; else a new one from the factory registered under
// `factoryKey`; else, after saying that `what` is not registered, a plain one.
template <class V, class Factory>
std::shared_ptr<V> reuseOrMake(std::vector<std::shared_ptr<CollectionReusableView>>& pool,
                               const std::unordered_map<std::string, Factory>& factories,
                               const std::string& factoryKey, const std::string& reuseIdentifier,
                               const std::string& what) {
    if (!pool.empty()) {
        auto view = std::static_pointer_cast<V>(std::move(pool.back()));
        pool.pop_back();
        view->prepareForReuse();
        return view;
    }
    std::shared_ptr<V> view;
    if (auto factory = factories.find(factoryKey); factory != factories.end() && factory->second) {
        view = factory->second();
    }
    if (!view) {
        QV_LOG_ERROR("collection view: no {} is registered for the identifier \"{}\"", what, reuseIdentifier);
        view = std::make_shared<V>();
    }
    view->setReuseIdentifier(reuseIdentifier);
    return view;
}
}  // namespace

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame), layout_(std::move(layout)) {
    if (!layout_) QV_LOG_ERROR("collection view: made without a layout");
    if (layout_) layout_->collectionView_ = this;
    setBackgroundColor(Color::black());
}

CollectionView::~CollectionView() {
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout) {
    if (!layout || layout == layout_) return;
    if (layout_ && layout_->collectionView_ == this) layout_->collectionView_ = nullptr;
    layout_ = std::move(layout);
    layout_->collectionView_ = this;
    recycleAll();
    layoutWasInvalidated();
}

void CollectionView::setDataSource(CollectionViewDataSource* dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    layoutValid_ = false;
    setNeedsLayout();
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    layoutWasInvalidated();
}

// ---- reuse

void CollectionView::registerCell(const std::string& reuseIdentifier, CellFactory factory) {
    cellFactories_[reuseIdentifier] = std::move(factory);
}

void CollectionView::registerSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                               SupplementaryFactory factory) {
    supplementaryFactories_[supplementaryPoolKey(kind, reuseIdentifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                        const IndexPath&) {
    return reuseOrMake<CollectionViewCell>(pool_[cellPoolKey(reuseIdentifier)], cellFactories_,
                                           reuseIdentifier, reuseIdentifier, "cell");
}

std::shared_ptr<CollectionReusableView> CollectionView::dequeueReusableSupplementaryView(
    const std::string& kind, const std::string& reuseIdentifier, const IndexPath&) {
    const std::string key = supplementaryPoolKey(kind, reuseIdentifier);
    return reuseOrMake<CollectionReusableView>(pool_[key], supplementaryFactories_, key, reuseIdentifier,
                                               kind + " view");
}

void CollectionView::recycle(const Key& key, Shown& shown) {
    auto& view = shown.view;
    if (key.category == Category::Cell) {
        auto& cell = static_cast<CollectionViewCell&>(*view);
        cell.setHighlighted(false);
        if (delegate_ != nullptr) delegate_->didEndDisplayingCell(*this, cell, key.path);
    }
    view->removeFromSuperview();
    switch (key.category) {
        case Category::Cell:
            pool_[cellPoolKey(view->reuseIdentifier())].push_back(view);
            break;
        case Category::SupplementaryView:
            pool_[supplementaryPoolKey(key.kind, view->reuseIdentifier())].push_back(view);
            break;
        case Category::DecorationView:
            pool_[decorationPoolKey(key.kind)].push_back(view);
            break;
    }
}

void CollectionView::recycleAll() {
    auto shown = std::move(shown_);
    shown_.clear();
    // Last element first, so that each element that shows again gets the view it had (as a table's rows do).
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) recycle(it->first, it->second);
}

// ---- data

void CollectionView::loadCounts() {
    loaded_ = true;
    counts_.clear();
    if (dataSource_ == nullptr) return;
    const std::int64_t sections = std::max<std::int64_t>(0, dataSource_->numberOfSections(*this));
    counts_.reserve(static_cast<std::size_t>(sections));
    for (std::int64_t s = 0; s < sections; ++s) {
        counts_.push_back(std::max<std::int64_t>(0, dataSource_->numberOfItems(*this, s)));
    }
}

void CollectionView::reloadData() {
    ++rowChanges_;
    recycleAll();
    loaded_ = false;
    layoutValid_ = false;
    touchItem_.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::reloadSections(const std::vector<std::int64_t>& sections) {
    ++rowChanges_;
    if (!loaded_) return reloadData();
    const std::set<std::int64_t> wanted(sections.begin(), sections.end());
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (wanted.count(it->first.path.section) != 0) {
            recycle(it->first, it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    loaded_ = false;
    layoutValid_ = false;
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::reloadItems(const std::vector<IndexPath>& paths) {
    ++rowChanges_;
    if (!loaded_) return reloadData();
    for (const IndexPath& path : paths) {
        auto it = shown_.find(Key{Category::Cell, {}, path});
        if (it == shown_.end()) continue;
        recycle(it->first, it->second);
        shown_.erase(it);
    }
    layoutValid_ = false;
    setNeedsLayout();
    layoutIfNeeded();
}

std::int64_t CollectionView::numberOfSections() {
    if (!loaded_) loadCounts();
    return static_cast<std::int64_t>(counts_.size());
}

std::int64_t CollectionView::numberOfItems(std::int64_t section) {
    if (!loaded_) loadCounts();
    if (section < 0 || section >= static_cast<std::int64_t>(counts_.size())) return 0;
    return counts_[static_cast<std::size_t>(section)];
}

bool CollectionView::contains(const IndexPath& path) const {
    return path.section >= 0 && path.section < static_cast<std::int64_t>(counts_.size()) && path.row >= 0 &&
           path.row < counts_[static_cast<std::size_t>(path.section)];
}

// ---- layout

void CollectionView::layoutWasInvalidated() {
    layoutValid_ = false;
    setNeedsLayout();
}

void CollectionView::prepareLayoutIfNeeded() {
    if (!loaded_) {
        loadCounts();
        layoutValid_ = false;
        // Selections of items that no longer exist go.
        for (auto it = selected_.begin(); it != selected_.end();)
            it = contains(*it) ? std::next(it) : selected_.erase(it);
    }
    if (layoutValid_ || !layout_) return;
    layoutValid_ = true;
    layout_->prepareLayout();
    setContentSize(layout_->collectionViewContentSize());
}

// For lookups: prepares the layout without placing views (that waits for the next layout pass).
void CollectionView::prepareLayoutQuietly() {
    const bool wasLayingOut = layingOut_;
    layingOut_ = true;
    prepareLayoutIfNeeded();
    layingOut_ = wasLayingOut;
}

void CollectionView::boundsDidChange(const Rect& oldBounds) {
    ScrollView::boundsDidChange(oldBounds);
    if (layout_ && !(oldBounds.size == bounds().size)) layoutWasInvalidated();
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    layoutTiles();
}

void CollectionView::contentOffsetDidChange() {
    if (!loaded_) return;
    if (layout_ && layout_->shouldInvalidateLayoutForBoundsChange(bounds())) layoutValid_ = false;
    layoutTiles();
}

void CollectionView::apply(CollectionReusableView& view, const CollectionViewLayoutAttributes& attributes) {
    view.setFrame(attributes.frame);
    view.setAlpha(attributes.alpha);
    view.setHidden(attributes.hidden);
    view.applyLayoutAttributes(attributes);
}

std::shared_ptr<CollectionReusableView> CollectionView::makeView(
    const CollectionViewLayoutAttributes& attributes) {
    switch (attributes.category) {
        case Category::Cell: {
            std::shared_ptr<CollectionViewCell> cell = dataSource_->cellForItem(*this, attributes.indexPath);
            if (!cell) {
                QV_LOG_ERROR("collection view: the data source gave no cell for item {} of section {}",
                             attributes.indexPath.row, attributes.indexPath.section);
                cell = std::make_shared<CollectionViewCell>();
            }
            return cell;
        }
        case Category::SupplementaryView:
            return dataSource_->viewForSupplementaryElement(*this, attributes.representedElementKind,
                                                            attributes.indexPath);
        case Category::DecorationView: {
            auto& pool = pool_[decorationPoolKey(attributes.representedElementKind)];
            if (!pool.empty()) {
                auto view = std::move(pool.back());
                pool.pop_back();
                view->prepareForReuse();
                return view;
            }
            auto factory = layout_->decorationFactory(attributes.representedElementKind);
            if (!factory) {
                QV_LOG_ERROR("collection view: no decoration view is registered for the kind \"{}\"",
                             attributes.representedElementKind);
                return nullptr;
            }
            auto view = factory();
            if (view) view->setReuseIdentifier(attributes.representedElementKind);
            return view;
        }
    }
    return nullptr;
}

void CollectionView::layoutTiles() {
    if (layingOut_ || dataSource_ == nullptr || !layout_) return;
    layingOut_ = true;
    prepareLayoutIfNeeded();
    const Rect area = bounds().insetBy(-kTileMargin, -kTileMargin);
    std::map<Key, CollectionViewLayoutAttributes> wanted;
    for (auto& attributes : layout_->layoutAttributesForElementsInRect(area)) {
        if (!attributes.frame.intersects(area)) continue;
        if (attributes.category == Category::Cell && !contains(attributes.indexPath)) continue;
        Key key{attributes.category,
                attributes.category == Category::Cell ? std::string() : attributes.representedElementKind,
                attributes.indexPath};
        wanted.insert_or_assign(std::move(key), std::move(attributes));
    }
    // Elements that left go back to their pools first, so the new ones can reuse them.
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (wanted.count(it->first) == 0) {
            recycle(it->first, it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    bool restackNeeded = false;
    for (auto& [key, attributes] : wanted) {
        auto it = shown_.find(key);
        if (it != shown_.end()) {
            if (!(it->second.attributes == attributes)) {
                restackNeeded = restackNeeded || it->second.attributes.zIndex != attributes.zIndex;
                it->second.attributes = attributes;
                apply(*it->second.view, attributes);
            }
            continue;
        }
        std::shared_ptr<CollectionReusableView> view = makeView(attributes);
        if (!view) continue;
        apply(*view, attributes);
        addSubview(view);
        view->layoutIfNeeded();
        restackNeeded = true;
        if (key.category == Category::Cell) {
            auto& cell = static_cast<CollectionViewCell&>(*view);
            cell.setSelected(selected_.count(key.path) != 0);
            if (delegate_ != nullptr) delegate_->willDisplayCell(*this, cell, key.path);
        }
        shown_.emplace(key, Shown{std::move(view), attributes});
    }
    if (restackNeeded) restack();
    layingOut_ = false;
}

// Elements lie at the bottom of the subviews (below anything else added to the collection view), in order of
// z-index, then decorations, cells and supplementary views.
void CollectionView::restack() {
    std::vector<const Shown*> order;
    order.reserve(shown_.size());
    for (const auto& [key, shown] : shown_) order.push_back(&shown);
    std::stable_sort(order.begin(), order.end(), [](const Shown* a, const Shown* b) {
        if (a->attributes.zIndex != b->attributes.zIndex) return a->attributes.zIndex < b->attributes.zIndex;
        return categoryOrder(a->attributes.category) < categoryOrder(b->attributes.category);
    });
    for (std::size_t i = 0; i < order.size(); ++i) insertSubview(order[i]->view, i);
}

// ---- lookup

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& path) const {
    auto it = shown_.find(Key{Category::Cell, {}, path});
    return it == shown_.end() ? nullptr : std::static_pointer_cast<CollectionViewCell>(it->second.view);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    std::vector<std::shared_ptr<CollectionViewCell>> out;
    for (const auto& [key, shown] : shown_) {
        if (key.category == Category::Cell && shown.attributes.frame.intersects(bounds())) {
            out.push_back(std::static_pointer_cast<CollectionViewCell>(shown.view));
        }
    }
    return out;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> out;
    for (const auto& [key, shown] : shown_) {
        if (key.category == Category::Cell && shown.attributes.frame.intersects(bounds()))
            out.push_back(key.path);
    }
    return out;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    for (const auto& [key, shown] : shown_) {
        if (key.category == Category::Cell && shown.view.get() == &cell) return key.path;
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) {
    if (!layout_) return std::nullopt;
    prepareLayoutQuietly();
    std::optional<IndexPath> found;
    int z = 0;
    for (const auto& attributes : layout_->layoutAttributesForElementsInRect(Rect(point.x, point.y, 1, 1))) {
        if (attributes.category != Category::Cell || attributes.hidden || !attributes.frame.contains(point))
            continue;
        if (!found || attributes.zIndex >= z) {
            found = attributes.indexPath;
            z = attributes.zIndex;
        }
    }
    return found && contains(*found) ? found : std::nullopt;
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItem(const IndexPath& path) {
    if (!layout_) return std::nullopt;
    prepareLayoutQuietly();
    return contains(path) ? layout_->layoutAttributesForItem(path) : std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind,
                                                                          const IndexPath& path) const {
    auto it = shown_.find(Key{Category::SupplementaryView, kind, path});
    return it == shown_.end() ? nullptr : it->second.view;
}

std::vector<std::shared_ptr<CollectionReusableView>> CollectionView::visibleDecorationViews() const {
    std::vector<std::shared_ptr<CollectionReusableView>> out;
    for (const auto& [key, shown] : shown_) {
        if (key.category == Category::DecorationView) out.push_back(shown.view);
    }
    return out;
}

void CollectionView::scrollToItem(const IndexPath& path, ScrollPosition position, bool animated) {
    const auto attributes = layoutAttributesForItem(path);
    if (!attributes) return;
    const Rect item = attributes->frame;
    const Rect b = bounds();
    const EdgeInsets inset = contentInset();
    const double width = b.width() - inset.left - inset.right;
    const double height = b.height() - inset.top - inset.bottom;
    // The least movement that shows [from, to) in a window of `length` starting at `at` (after the inset).
    auto least = [](double at, double length, double from, double to) {
        if (from < at) return from;
        if (to > at + length) return to - length;
        return at;
    };
    double x = least(b.x() + inset.left, width, item.minX(), item.maxX()) - inset.left;
    double y = least(b.y() + inset.top, height, item.minY(), item.maxY()) - inset.top;
    switch (position) {
        case ScrollPosition::None:
            break;
        case ScrollPosition::Top:
            y = item.minY() - inset.top;
            break;
        case ScrollPosition::CenteredVertically:
            y = item.midY() - height / 2.0 - inset.top;
            break;
        case ScrollPosition::Bottom:
            y = item.maxY() - height - inset.top;
            break;
        case ScrollPosition::Left:
            x = item.minX() - inset.left;
            break;
        case ScrollPosition::CenteredHorizontally:
            x = item.midX() - width / 2.0 - inset.left;
            break;
        case ScrollPosition::Right:
            x = item.maxX() - width - inset.left;
            break;
    }
    const Point min = minimumContentOffset();
    const Point max = maximumContentOffset();
    x = std::clamp(x, min.x, std::max(min.x, max.x));
    y = std::clamp(y, min.y, std::max(min.y, max.y));
    setContentOffset(Point(x, y), animated);
}

// ---- selection

void CollectionView::setAllowsSelection(bool allows) {
    allowsSelection_ = allows;
    if (!allows) {
        for (const IndexPath& path : std::set<IndexPath>(selected_)) deselectItem(path, false);
    }
}

void CollectionView::setAllowsMultipleSelection(bool allows) {
    allowsMultipleSelection_ = allows;
    if (!allows && selected_.size() > 1) {
        const IndexPath keep = *selected_.begin();
        for (const IndexPath& path : std::set<IndexPath>(selected_)) {
            if (path != keep) deselectItem(path, false);
        }
    }
}

void CollectionView::selectItem(const std::optional<IndexPath>& path, bool animated,
                                ScrollPosition position) {
    numberOfSections();
    if (!allowsMultipleSelection_ || !path) {
        for (const IndexPath& old : std::set<IndexPath>(selected_)) {
            if (!path || old != *path) deselectItem(old, animated);
        }
    }
    if (!path || !contains(*path) || !allowsSelection_) return;
    selected_.insert(*path);
    if (auto cell = cellForItem(*path)) cell->setSelected(true);
    if (position != ScrollPosition::None) scrollToItem(*path, position, animated);
}

void CollectionView::deselectItem(const IndexPath& path, bool) {
    selected_.erase(path);
    if (auto cell = cellForItem(path)) cell->setSelected(false);
}

void CollectionView::tapItem(const IndexPath& path) {
    numberOfSections();
    if (!contains(path) || !allowsSelection_) return;
    if (allowsMultipleSelection_ && selected_.count(path) != 0) {
        if (delegate_ != nullptr && !delegate_->shouldDeselectItem(*this, path)) return;
        deselectItem(path, false);
        if (delegate_ != nullptr) delegate_->didDeselectItem(*this, path);
        return;
    }
    if (delegate_ != nullptr && !delegate_->shouldSelectItem(*this, path)) return;
    if (!allowsMultipleSelection_) {
        for (const IndexPath& old : std::set<IndexPath>(selected_)) {
            if (old == path) continue;
            deselectItem(old, false);
            if (delegate_ != nullptr) delegate_->didDeselectItem(*this, old);
        }
    }
    selected_.insert(path);
    if (auto cell = cellForItem(path)) cell->setSelected(true);
    if (delegate_ != nullptr) delegate_->didSelectItem(*this, path);
}

void CollectionView::touchesBegan(const TouchList& touches, const Event& event) {
    touchItem_.reset();
    if (touches.empty() || isDecelerating()) return ScrollView::touchesBegan(touches, event);
    touchItem_ = indexPathForItemAtPoint(touches.front()->locationInView(this));
    if (touchItem_ && allowsSelection_) {
        const bool highlight = delegate_ == nullptr || delegate_->shouldHighlightItem(*this, *touchItem_);
        if (auto cell = cellForItem(*touchItem_); cell && highlight) cell->setHighlighted(true);
    }
}

void CollectionView::touchesEnded(const TouchList& touches, const Event&) {
    if (!touchItem_) return;
    const IndexPath item = *touchItem_;
    touchItem_.reset();
    if (auto cell = cellForItem(item)) cell->setHighlighted(false);
    if (touches.empty() || indexPathForItemAtPoint(touches.front()->locationInView(this)) != item) return;
    tapItem(item);
}

void CollectionView::touchesCancelled(const TouchList&, const Event&) {
    if (touchItem_) {
        if (auto cell = cellForItem(*touchItem_)) cell->setHighlighted(false);
    }
    touchItem_.reset();
}

}  // namespace ui
