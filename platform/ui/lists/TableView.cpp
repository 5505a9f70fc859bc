/*
 * Shows a data source's rows as a scrolling list that keeps cells only for rows near the screen.
 * reloadData asks for counts and heights, rebuilds layout_ and calls layoutTiles, which runs again
 * on layout and offset changes to pool cells that left and fetch those that came. visible_ is
 * keyed by the layout's numbering, so inserts and deletes renumber it and the selection before
 * laying out. Touches become taps on rows or, for a leftward drag, a delete button whose row is
 * kept in swiped_.
 */
#include "platform/ui/lists/TableView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/ui/animation/ViewAnimation.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/gestures/PanGestureRecognizer.h"
#include "platform/ui/views/Touch.h"

namespace ui {

namespace {
const Color kGroupedBackground = Color::rgb255(239, 239, 244);
// How far to the left, in points, the finger must be from its start when it lifts for a swipe to
// bring up the delete button.
constexpr double kSwipeDistance = 30.0;
}  // namespace

TableView::TableView(const Rect& frame, Style style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == Style::Grouped ? 10.0 : 0.0),
      sectionFooterHeight_(style == Style::Grouped ? 10.0 : 0.0) {
    setBackgroundColor(style == Style::Grouped ? kGroupedBackground : Color::white());
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

// Only marks the table as not loaded. The new source is first asked at the next layout pass or at
// the first query that goes through ensureLoaded, so several setters in a row cost one load.
void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

// The delegate is kept twice: here for the table's own questions, and in the base class, which
// sends it the scrolling calls. Heights may differ under another delegate, hence the fresh load.
void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

// Before the first load the value is just stored, as the load will read it; afterwards each
// position depends on it and the layout has to be rebuilt.
void TableView::setRowHeight(double height) {
    rowHeight_ = height;
    if (loaded_) reloadData();
}

void TableView::setSectionHeaderHeight(double height) {
    sectionHeaderHeight_ = height;
    if (loaded_) reloadData();
}

void TableView::setSectionFooterHeight(double height) {
    sectionFooterHeight_ = height;
    if (loaded_) reloadData();
}

// Restyles the cells that exist now; cells made or reused later get the same settings from
// configureCell in layoutTiles.
void TableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    for (auto& [path, cell] : visible_) configureCell(*cell, path);
}

void TableView::setSeparatorColor(const Color& color) {
    separatorColor_ = color;
    for (auto& [path, cell] : visible_) configureCell(*cell, path);
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
    separatorInset_ = inset;
    for (auto& [path, cell] : visible_) configureCell(*cell, path);
}

// The height of the view's frame at the time of a rebuild becomes the table header's height, while
// its width is stretched to the table. A later change of the view's own height counts only once
// the layout is rebuilt.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_) addSubview(tableHeaderView_);
    if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    if (loaded_) reloadData();
}

// ---- reuse

void TableView::registerCell(const std::string& reuseIdentifier, CellFactory factory) {
    factories_[reuseIdentifier] = std::move(factory);
}

// Tries the pool, then the registered factory, and gives null when neither has a cell.
// prepareForReuse is called only on pooled cells, since a cell from the factory has shown no row
// yet.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier) {
    auto it = pool_.find(reuseIdentifier);
    if (it != pool_.end() && !it->second.empty()) {
        std::shared_ptr<TableViewCell> cell = std::move(it->second.back());
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto factory = factories_.find(reuseIdentifier);
    if (factory != factories_.end() && factory->second) return factory->second(reuseIdentifier);
    return nullptr;
}

// Unlike the overload without a path this never returns null: an unknown identifier, or a factory
// that gives nothing, ends in a plain default cell that carries the identifier and so can be
// pooled later.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                              const IndexPath&) {
    auto cell = dequeueReusableCell(reuseIdentifier);
    if (!cell) cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseIdentifier);
    return cell;
}

// Takes the cell off the table and clears its delete handler, so a pooled cell cannot delete a
// row. A cell with an empty identifier could not be asked for again by name and is let go instead
// of pooled. Callers erase it from visible_ themselves.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    cell->removeFromSuperview();
    cell->setDeleteHandler(nullptr);
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back(cell);
}

void TableView::recycleAllCells() {
    // Last row first: the pool hands out its last cell first and the rows ask in their order, so each row
    // that shows again gets the cell it had. A row then stays the same object for a screen reader (and a
    // press it holds lands on the same row) across a reload that changed nothing.
    for (auto it = visible_.rbegin(); it != visible_.rend(); ++it) enqueue(it->second);
    visible_.clear();
    for (auto& [s, v] : headers_) v->removeFromSuperview();
    for (auto& [s, v] : footers_) v->removeFromSuperview();
    headers_.clear();
    footers_.clear();
}

// ---- data

void TableView::ensureLoaded() {
    if (!loaded_) reloadData();
}

double TableView::headerHeight(std::int64_t section) {
    if (delegate_ != nullptr) {
        if (auto h = delegate_->heightForHeader(*this, section)) return *h;
    }
    return sectionHeaderHeight_;
}

double TableView::footerHeight(std::int64_t section) {
    if (delegate_ != nullptr) {
        if (auto h = delegate_->heightForFooter(*this, section)) return *h;
    }
    return sectionFooterHeight_;
}

// Asks the data source and delegate for everything anew and replaces layout_, but leaves the cells
// alone: callers have to drop or move those whose rows changed and then call layoutTiles.
void TableView::rebuildLayout() {
    const double tableHeader = tableHeaderView_ ? tableHeaderView_->frame().height() : 0.0;
    layout_.clear(tableHeader);
    if (dataSource_ != nullptr) {
        const std::int64_t sections = std::max<std::int64_t>(0, dataSource_->numberOfSections(*this));
        bool variable = false;
        bool decided = false;
        for (std::int64_t s = 0; s < sections; ++s) {
            const std::int64_t rows = std::max<std::int64_t>(0, dataSource_->numberOfRows(*this, s));
            // Row 0 of the first section that has rows decides for the whole table. If the
            // delegate gives it a height, every row from there on is asked for; if not, all
            // sections are uniform and no other row is asked about, which keeps long lists cheap.
            // With section 0 empty and section 1 holding rows, the deciding row is {1, 0}.
            if (!decided && rows > 0) {
                decided = true;
                variable = delegate_ != nullptr && delegate_->heightForRow(*this, {s, 0}).has_value();
            }
            if (variable) {
                std::vector<double> heights(static_cast<std::size_t>(rows));
                for (std::int64_t r = 0; r < rows; ++r) {
                    // In a table with heights of its own, a row the delegate gives none for falls
                    // back to the common height.
                    heights[static_cast<std::size_t>(r)] =
                        delegate_->heightForRow(*this, {s, r}).value_or(rowHeight_);
                }
                layout_.addSection(headerHeight(s), heights, footerHeight(s));
            } else {
                layout_.addUniformSection(headerHeight(s), rows, rowHeight_, footerHeight(s));
            }
        }
    }
    layout_.setTableFooterHeight(tableFooterView_ ? tableFooterView_->frame().height() : 0.0);
    setContentSize(Size(bounds().width(), layout_.contentHeight()));
    placeTableHeaderAndFooter();
}

void TableView::placeTableHeaderAndFooter() {
    const double width = bounds().width();
    if (tableHeaderView_) tableHeaderView_->setFrame(Rect(0, 0, width, layout_.tableHeaderHeight()));
    if (tableFooterView_) {
        const auto span = layout_.tableFooter();
        tableFooterView_->setFrame(Rect(0, span.y, width, span.height));
    }
}

// The full reload, and the way out for the partial updates when nothing is loaded or their counts
// do not add up. The selection is kept by position, so it stays on the same row number even if the
// data there changed.
void TableView::reloadData() {
    // Goes up in each call that changes rows, and twice when one of them falls back to this
    // reload, so a different value tells that rows changed but not how many times.
    ++rowChanges_;
    // Set before the data source is asked, so that a data source calling numberOfRows or
    // rectForRow from its answers does not start another reload through ensureLoaded.
    loaded_ = true;
    // Has to come before the cells are recycled, because it finds the swiped row's cell through
    // visible_.
    hideSwipedDelete();
    recycleAllCells();
    rebuildLayout();
    if (selected_ && !layout_.contains(*selected_)) selected_.reset();
    // Keep the offset inside the new content.
    const Point max = maximumContentOffset();
    const Point min = minimumContentOffset();
    // Fewer rows can leave the offset past the new end. It is pulled back only while neither a
    // finger nor a fling is moving the content, and never above the minimum offset.
    if (!isDragging() && !isDecelerating() && contentOffset().y > max.y) {
        setContentOffset(Point(contentOffset().x, std::max(min.y, max.y)));
    }
    layoutTiles();
}

void TableView::reloadSections(const std::vector<std::int64_t>& sections, RowAnimation) {
    ++rowChanges_;
    if (!loaded_) return reloadData();
    // Rebuilt first, so that the contains test below judges the cells by the new row counts.
    rebuildLayout();
    const std::set<std::int64_t> wanted(sections.begin(), sections.end());
    // Cells of the named sections go back to the pool, as do those whose row no longer exists;
    // layoutTiles then asks the data source for them again. The other cells stay as they are.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (wanted.count(it->first.section) != 0 || !layout_.contains(it->first)) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    // Dropping the header and footer views makes layoutSupplementary ask the delegate for new
    // ones.
    for (std::int64_t s : sections) {
        if (auto h = headers_.find(s); h != headers_.end()) {
            h->second->removeFromSuperview();
            headers_.erase(h);
        }
        if (auto f = footers_.find(s); f != footers_.end()) {
            f->second->removeFromSuperview();
            footers_.erase(f);
        }
    }
    layoutTiles();
}

void TableView::reloadRows(const std::vector<IndexPath>& paths, RowAnimation) {
    ++rowChanges_;
    if (!loaded_) return reloadData();
    rebuildLayout();
    // A row without a cell needs nothing here: the data source will be asked for it when it comes
    // near the screen.
    for (const IndexPath& p : paths) {
        auto it = visible_.find(p);
        if (it == visible_.end()) continue;
        enqueue(it->second);
        visible_.erase(it);
    }
    // The data source may now report fewer rows, so cells past the new end of their section go as
    // well.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!layout_.contains(it->first)) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    layoutTiles();
}

namespace {

// The rows of `paths` grouped by section, each section's rows sorted and without repeats.
std::map<std::int64_t, std::vector<std::int64_t>> rowsBySection(const std::vector<IndexPath>& paths) {
    std::map<std::int64_t, std::vector<std::int64_t>> bySection;
    for (const IndexPath& p : paths) bySection[p.section].push_back(p.row);
    for (auto& [section, rows] : bySection) {
        std::sort(rows.begin(), rows.end());
        // Repeats would spoil the count checks of insertRows and deleteRows: rows 3, 1 and 3
        // become 1 and 3, which count as two.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    return bySection;
}

}  // namespace

// The data source must already hold the new rows, and the paths name the rows as numbered after
// the insertion. Cells of rows that stay are renumbered and moved instead of being fetched again.
void TableView::insertRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
    ++rowChanges_;
    if (!loaded_ || dataSource_ == nullptr) return reloadData();
    auto bySection = rowsBySection(paths);
    for (auto& [s, rows] : bySection) {
        // layout_ still holds the old counts while the data source gives the new ones, so the two
        // can be compared. A mismatch ends in a full reload, since renumbering by wrong counts
        // would put cells on the wrong rows.
        const std::int64_t before = layout_.numberOfRows(s);
        const std::int64_t after = dataSource_->numberOfRows(*this, s);
        if (s >= layout_.numberOfSections() || after != before + static_cast<std::int64_t>(rows.size()) ||
            rows.front() < 0 || rows.back() >= after) {
            QV_LOG_ERROR("table: inserting {} rows in section {} does not match the data source ({} -> {})",
                         rows.size(), s, before, after);
            return reloadData();
        }
    }
    // Closed while visible_ and swiped_ still use the old numbering; after the renumbering the
    // path could name another row.
    hideSwipedDelete();
    // Gives an old path its new number. The inserted rows are taken in ascending order and each
    // one moves the row along before the next is compared: with 1 and 3 inserted, old row 2
    // becomes 3 and then 4, while old row 1 becomes 2 and stays there.
    auto remap = [&bySection](IndexPath p) {
        auto it = bySection.find(p.section);
        if (it == bySection.end()) return p;
        for (std::int64_t inserted : it->second) {
            if (inserted <= p.row) ++p.row;
        }
        return p;
    };
    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    for (auto& [p, cell] : visible_) moved.emplace(remap(p), cell);
    visible_ = std::move(moved);
    if (selected_) selected_ = remap(*selected_);
    rebuildLayout();
    moveVisibleCells(animation);
    // Tells layoutTiles which new cells to fade in. The set is cleared right after, so an inserted
    // row off the screen does not fade when it is scrolled to later.
    if (animation != RowAnimation::None) appearing_.insert(paths.begin(), paths.end());
    layoutTiles();
    appearing_.clear();
}

// Puts the cells that stay at their rows' new places: at once, or sliding there.
void TableView::moveVisibleCells(RowAnimation animation) {
    const double width = bounds().width();
    // Reads the layout as it is after the rebuild, and so works only once visible_ carries the new
    // row numbers.
    auto place = [this, width] {
        for (auto& [p, cell] : visible_) {
            const auto span = layout_.row(p);
            cell->setFrame(Rect(0, span.y, width, span.height));
        }
    };
    if (animation == RowAnimation::None) {
        place();
    } else {
        ViewAnimation::animate(kRowAnimationDuration, place);
    }
    // A cell that stays may have become the last of its section or stopped being it, which changes
    // its separator.
    for (auto& [p, cell] : visible_) configureCell(*cell, p);
}

// A deleted row's cell fades out where it was and goes back to the pool when the fade ends.
void TableView::retire(const std::shared_ptr<TableViewCell>& cell, RowAnimation animation) {
    if (animation == RowAnimation::None) return enqueue(cell);
    // The cell has left visible_ but stays on the table during the fade; without its handler it
    // can no longer ask for a deletion.
    cell->setDeleteHandler(nullptr);
    // The table may be gone before the fade ends, so the completion holds it weakly and then only
    // removes the cell from its parent. The cell itself is held strongly until then.
    std::weak_ptr<View> weakTable = weak_from_this();
    ViewAnimation::animate(
        kRowAnimationDuration, [&cell] { cell->setAlpha(0.0); },
        [weakTable, cell](bool) {
            // Made opaque again before it is pooled, or the next row to use the cell would be
            // invisible.
            cell->setAlpha(1.0);
            if (auto table = weakTable.lock()) {
                static_cast<TableView&>(*table).enqueue(cell);
            } else {
                cell->removeFromSuperview();
            }
        });
}

// The paths name the rows as numbered before the deletion, and the data source must already be
// without them. As with insertRows, counts that disagree lead to a full reload.
void TableView::deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation) {
    ++rowChanges_;
    if (!loaded_ || dataSource_ == nullptr) return reloadData();
    auto bySection = rowsBySection(paths);
    for (auto& [s, rows] : bySection) {
        const std::int64_t before = layout_.numberOfRows(s);
        const std::int64_t after = dataSource_->numberOfRows(*this, s);
        if (s >= layout_.numberOfSections() || after != before - static_cast<std::int64_t>(rows.size()) ||
            rows.front() < 0 || rows.back() >= before) {
            QV_LOG_ERROR("table: deleting {} rows in section {} does not match the data source ({} -> {})",
                         rows.size(), s, before, after);
            return reloadData();
        }
    }
    hideSwipedDelete();
    // Deleted rows lose their cells; the rows below move up.
    auto remap = [&bySection](IndexPath p) -> std::optional<IndexPath> {
        auto it = bySection.find(p.section);
        if (it == bySection.end()) return p;
        const auto& rows = it->second;
        if (std::binary_search(rows.begin(), rows.end(), p.row)) return std::nullopt;
        // Moves up by the number of deleted rows above: with 1 and 3 deleted, row 4 becomes 2 and
        // row 2 becomes 1.
        p.row -= std::lower_bound(rows.begin(), rows.end(), p.row) - rows.begin();
        return p;
    };
    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    std::vector<std::shared_ptr<TableViewCell>> deleted;
    for (auto& [p, cell] : visible_) {
        if (auto to = remap(p)) {
            moved.emplace(*to, cell);
        } else {
            deleted.push_back(cell);
        }
    }
    visible_ = std::move(moved);
    for (const auto& cell : deleted) retire(cell, animation);
    // A deleted row that was selected leaves no selection; otherwise the selection follows its row
    // to the new number.
    if (selected_) selected_ = remap(*selected_);
    rebuildLayout();
    moveVisibleCells(animation);
    const Point max = maximumContentOffset();
    if (contentOffset().y > max.y)
        setContentOffset(Point(contentOffset().x, std::max(minimumContentOffset().y, max.y)));
    layoutTiles();
}

// Answers from the layout and not from the data source, so the count matches the rows laid out
// even when the data has changed and the table has not been told yet.
std::int64_t TableView::numberOfSections() {
    ensureLoaded();
    return layout_.numberOfSections();
}

std::int64_t TableView::numberOfRows(std::int64_t section) {
    ensureLoaded();
    return layout_.numberOfRows(section);
}

// ---- geometry

Rect TableView::rectForRow(const IndexPath& path) {
    ensureLoaded();
    if (!layout_.contains(path)) return {};
    const auto span = layout_.row(path);
    return Rect(0, span.y, bounds().width(), span.height);
}

// The header's place among the rows, even while it is pinned elsewhere. A section out of range
// gives a rectangle of height 0 at the top.
Rect TableView::rectForHeader(std::int64_t section) {
    ensureLoaded();
    const auto span = layout_.header(section);
    return Rect(0, span.y, bounds().width(), span.height);
}

Rect TableView::rectForFooter(std::int64_t section) {
    ensureLoaded();
    const auto span = layout_.footer(section);
    return Rect(0, span.y, bounds().width(), span.height);
}

// The point is in content coordinates. Headers, footers and anything beside the table's width hold
// no row.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    ensureLoaded();
    if (point.x < 0 || point.x >= bounds().width()) return std::nullopt;
    return layout_.rowAt(point.y);
}

// Searches the cells on the table, so a cell in the pool or one being faded out has no path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    for (const auto& [p, c] : visible_) {
        if (c.get() == &cell) return p;
    }
    return std::nullopt;
}

// Null means only that the row has no cell at the moment, not that the row does not exist.
std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& path) const {
    auto it = visible_.find(path);
    return it == visible_.end() ? nullptr : it->second;
}

// visible_ also holds rows in the margin beyond the screen's edges, so they are filtered by the
// bounds. The map's order gives the cells in row order.
std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    std::vector<std::shared_ptr<TableViewCell>> out;
    const Rect b = bounds();
    for (const auto& [p, c] : visible_) {
        if (c->frame().intersects(b)) out.push_back(c);
    }
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> out;
    const Rect b = bounds();
    for (const auto& [p, c] : visible_) {
        if (c->frame().intersects(b)) out.push_back(p);
    }
    return out;
}

std::shared_ptr<View> TableView::headerViewForSection(std::int64_t section) const {
    auto it = headers_.find(section);
    return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(std::int64_t section) const {
    auto it = footers_.find(section);
    return it == footers_.end() ? nullptr : it->second;
}

// A plain table's headers and footers are moved along while their section is on screen, so their
// vertical place is taken from the layout and only x and width from the frame.
Rect TableView::restingFrame(const View& child) const {
    for (const auto& [section, view] : headers_) {
        if (view.get() == &child) {
            const auto span = layout_.header(section);
            return Rect(child.frame().x(), span.y, child.frame().width(), span.height);
        }
    }
    for (const auto& [section, view] : footers_) {
        if (view.get() == &child) {
            const auto span = layout_.footer(section);
            return Rect(child.frame().x(), span.y, child.frame().width(), span.height);
        }
    }
    return child.frame();
}

void TableView::scrollToRow(const IndexPath& path, ScrollPosition position, bool animated) {
    ensureLoaded();
    if (!layout_.contains(path)) return;
    const Rect row = rectForRow(path);
    const Rect b = bounds();
    const EdgeInsets inset = contentInset();
    // A plain table's section header stays pinned at the top over its rows: a row brought to the top comes
    // below it.
    const double pinned = style_ == Style::Plain ? layout_.header(path.section).height : 0.0;
    double y = contentOffset().y;
    switch (position) {
        case ScrollPosition::Top:
            y = row.y() - inset.top - pinned;
            break;
        case ScrollPosition::Middle:
            // Centres the row in the area between the insets: with the row's middle at 500, a
            // height of 600 and insets of 64 and 36, the offset is 500 - 250 - 64 = 186, which
            // shows 250 to 750.
            y = row.midY() - (b.height() - inset.top - inset.bottom) / 2.0 - inset.top;
            break;
        case ScrollPosition::Bottom:
            y = row.maxY() - b.height() + inset.bottom;
            break;
        // Moves only as far as needed: down to a row hidden under the top inset or the pinned
        // header, up to one past the bottom, and not at all for a row in full view.
        case ScrollPosition::None:
            if (row.y() < y + inset.top + pinned)
                y = row.y() - inset.top - pinned;
            else if (row.maxY() > y + b.height() - inset.bottom)
                y = row.maxY() - b.height() + inset.bottom;
            break;
    }
    const double asked = y;
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset(Point(contentOffset().x, y), animated);
    // Has to follow setContentOffset, which notes the clamped offset as the one asked for; this
    // puts the row's unclamped place there instead.
    noteAskedContentOffset(Point(contentOffset().x, asked));
}

// ---- tiling

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!loaded_) {
        reloadData();
        return;
    }
    // Only the width matters to the frames set here: row heights are not asked for again. Section
    // headers and footers take the new width in layoutTiles.
    if (std::abs(contentSize().width - bounds().width()) > 1e-9) {
        setContentSize(Size(bounds().width(), layout_.contentHeight()));
        placeTableHeaderAndFooter();
        for (auto& [p, cell] : visible_) {
            const auto span = layout_.row(p);
            cell->setFrame(Rect(0, span.y, bounds().width(), span.height));
        }
    }
    layoutTiles();
}

// Before the first load there is no layout to tile from. Calls that come while tiles are being
// laid out end at the layingOut_ check.
void TableView::contentOffsetDidChange() {
    if (loaded_) layoutTiles();
}

void TableView::configureCell(TableViewCell& cell, const IndexPath& path) {
    const bool lastInSection = path.row + 1 == layout_.numberOfRows(path.section);
    const bool visible =
        separatorStyle_ == SeparatorStyle::SingleLine && !(style_ == Style::Grouped && false);
    // The last row of a grouped section gets a separator across the full width, to close the
    // group.
    const double inset = style_ == Style::Grouped && lastInSection ? 0.0 : separatorInset_.left;
    cell.setSeparator(visible, separatorColor_, inset);
    // Set from the selection each time, so a reused cell does not keep the look of the row it
    // showed before.
    cell.setSelected(selected_ && *selected_ == path, false);
}

void TableView::layoutTiles() {
    // The data source and delegate are called below and may move the offset, which leads back
    // here; a nested pass would change visible_ while this one is walking it.
    if (layingOut_ || dataSource_ == nullptr) return;
    layingOut_ = true;
    const Rect b = bounds();
    const double top = b.y() - kTileMargin;
    const double bottom = b.maxY() + kTileMargin;
    const std::vector<IndexPath> rows = layout_.rowsIn(top, bottom);

    // Cells of rows that left the screen go back to the pool first, so the new rows can reuse them.
    if (!visible_.empty()) {
        const IndexPath first = rows.empty() ? IndexPath{-1, -1} : rows.front();
        const IndexPath last = rows.empty() ? IndexPath{-1, -1} : rows.back();
        for (auto it = visible_.begin(); it != visible_.end();) {
            // rowsIn gives an unbroken run in order, so comparing with its first and last row is
            // enough to tell which cells have left.
            if (rows.empty() || it->first < first || last < it->first) {
                if (swiped_ && *swiped_ == it->first) swiped_.reset();
                enqueue(it->second);
                it = visible_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const IndexPath& path : rows) {
        // A row that has a cell keeps it and its frame; code that moves rows has to place such
        // cells itself.
        if (visible_.count(path) != 0) continue;
        std::shared_ptr<TableViewCell> cell = dataSource_->cellForRow(*this, path);
        if (!cell) {
            QV_LOG_ERROR("table: the data source gave no cell for row {} of section {}", path.row,
                         path.section);
            // An empty cell stands in, so the steps below always have one to place and the row
            // does not stay without an entry.
            cell = std::make_shared<TableViewCell>();
        }
        const auto span = layout_.row(path);
        cell->setFrame(Rect(0, span.y, b.width(), span.height));
        configureCell(*cell, path);
        const bool editable = editing_ && canDelete(path);
        cell->setEditing(editable, false);
        // The handler is stored in the cell itself, so a strong pointer would make the cell keep
        // itself alive.
        std::weak_ptr<TableViewCell> weakCell = cell;
        cell->setDeleteHandler([this, weakCell] {
            auto c = weakCell.lock();
            if (!c) return;
            // The path is looked up when the button is pressed and not remembered, because inserts
            // and deletes may have given the row another number by then.
            if (auto p = indexPathForCell(*c)) commitDelete(*p);
        });
        // At the back of the subviews, so that section headers and footers cover the rows passing
        // beneath them.
        insertSubview(cell, 0);
        // The data source may have changed what the cell shows (an image of another size): lay it out again.
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        if (appearing_.count(path) != 0) {
            cell->setAlpha(0.0);
            ViewAnimation::animate(kRowAnimationDuration, [&cell] { cell->setAlpha(1.0); });
        }
        if (delegate_ != nullptr) delegate_->willDisplayCell(*this, *cell, path);
        // Entered after willDisplayCell, so cellForRow does not yet find this cell from within
        // that call or from the data source's cellForRow.
        visible_.emplace(path, std::move(cell));
    }
    if (auto sections = layout_.sectionsIn(top, bottom)) {
        layoutSupplementary(sections->first, sections->second);
    } else {
        // A range whose first is greater than its last drops all section headers and footers and
        // adds none.
        layoutSupplementary(1, 0);
    }
    layingOut_ = false;
}

void TableView::layoutSupplementary(std::int64_t firstSection, std::int64_t lastSection) {
    auto drop = [firstSection, lastSection](std::map<std::int64_t, std::shared_ptr<View>>& views) {
        for (auto it = views.begin(); it != views.end();) {
            if (it->first < firstSection || it->first > lastSection) {
                it->second->removeFromSuperview();
                it = views.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(headers_);
    drop(footers_);
    if (delegate_ == nullptr) return;
    const Rect b = bounds();
    const double visibleTop = b.y() + contentInset().top;
    const double visibleBottom = b.maxY() - contentInset().bottom;
    for (std::int64_t s = firstSection; s <= lastSection; ++s) {
        const auto section = layout_.section(s);
        const auto header = layout_.header(s);
        if (header.height > 0.0) {
            // Creates an empty entry when there is none. It is filled or erased below, so that the
            // other loops over the map can use its views without a null check, and the delegate is
            // asked again next time if it gave nothing.
            auto& view = headers_[s];
            if (!view) view = delegate_->viewForHeader(*this, s);
            if (view) {
                // The header stops at the end of its section, so the next section pushes it out.
                // For a section from 100 to 600 with a header of 30, a visible top of 50 leaves it
                // at 100, 300 puts it at 300 and 590 at 570.
                double y = header.y;
                // Plain tables keep a section's header at the top while the section is on screen.
                if (style_ == Style::Plain)
                    y = std::max(y, std::min(visibleTop, section.maxY() - header.height));
                view->setFrame(Rect(0, y, b.width(), header.height));
                if (view->superview() != this)
                    addSubview(view);
                else
                    bringSubviewToFront(view.get());
            } else {
                headers_.erase(s);
            }
        }
        const auto footer = layout_.footer(s);
        if (footer.height > 0.0) {
            auto& view = footers_[s];
            if (!view) view = delegate_->viewForFooter(*this, s);
            if (view) {
                // The mirror of the header: for a section from 100 to 600 with a footer of 30, a
                // visible bottom of 400 puts it at 370, and one of 110 holds it at the section's
                // top, 100.
                double y = footer.y;
                // Plain tables keep a section's footer at the bottom while the section is on screen.
                if (style_ == Style::Plain)
                    y = std::min(y, std::max(visibleBottom - footer.height, section.y));
                view->setFrame(Rect(0, y, b.width(), footer.height));
                if (view->superview() != this)
                    addSubview(view);
                else
                    bringSubviewToFront(view.get());
            } else {
                footers_.erase(s);
            }
        }
    }
}

// ---- selection

void TableView::selectRow(const std::optional<IndexPath>& path, bool animated, ScrollPosition position) {
    ensureLoaded();
    if (selected_) {
        if (auto cell = cellForRow(*selected_)) cell->setSelected(false, animated);
    }
    selected_ = path && layout_.contains(*path) ? path : std::nullopt;
    if (!selected_) return;
    if (auto cell = cellForRow(*selected_)) cell->setSelected(true, animated);
    if (position != ScrollPosition::None) scrollToRow(*selected_, position, animated);
}

void TableView::deselectRow(const IndexPath& path, bool animated) {
    if (selected_ && *selected_ == path) selected_.reset();
    if (auto cell = cellForRow(path)) cell->setSelected(false, animated);
}

// Selection by the user, with the delegate asked first and told afterwards. A tap on the row
// already selected deselects nothing but still reports didSelectRow.
void TableView::tapRow(const IndexPath& tapped) {
    ensureLoaded();
    if (!layout_.contains(tapped) || !selectsOnTap()) return;
    // While a delete button is out, a tap anywhere on the rows only puts it away.
    if (swiped_) {
        hideSwipedDelete();
        return;
    }
    std::optional<IndexPath> target = tapped;
    // The delegate may refuse with no path or name another row, which is why its answer is checked
    // against the layout again.
    if (delegate_ != nullptr) target = delegate_->willSelectRow(*this, tapped);
    if (!target || !layout_.contains(*target)) return;
    if (selected_ && *selected_ != *target) {
        // Copied because deselectRow takes its path by reference and resets selected_ before using
        // the path again.
        const IndexPath old = *selected_;
        deselectRow(old, false);
        if (delegate_ != nullptr) delegate_->didDeselectRow(*this, old);
    }
    // Set before didSelectRow, so a delegate that deselects the row from there has the last word.
    selected_ = target;
    if (auto cell = cellForRow(*target)) cell->setSelected(true, false);
    if (delegate_ != nullptr) delegate_->didSelectRow(*this, *target);
}

void TableView::touchesBegan(const TouchList& touches, const Event& event) {
    touchRow_.reset();
    // A touch during a fling goes to the scroll view and leaves touchRow_ empty, so lifting the
    // finger selects no row.
    if (touches.empty() || isDecelerating()) return ScrollView::touchesBegan(touches, event);
    touchRow_ = indexPathForRowAtPoint(touches.front()->locationInView(this));
    if (touchRow_ && selectsOnTap() && !swiped_) {
        // A refusal affects only the highlight; touchRow_ stays set and the touch can still select
        // the row.
        const bool highlight = delegate_ == nullptr || delegate_->shouldHighlightRow(*this, *touchRow_);
        if (auto cell = cellForRow(*touchRow_); cell && highlight) cell->setHighlighted(true, false);
    }
}

void TableView::touchesEnded(const TouchList& touches, const Event&) {
    // Without a row under it, because it began beside the rows or during a fling, the touch only
    // closes an open delete button.
    if (!touchRow_) {
        hideSwipedDelete();
        return;
    }
    const IndexPath row = *touchRow_;
    touchRow_.reset();
    if (auto cell = cellForRow(row)) cell->setHighlighted(false, false);
    // The row under the finger is looked up again, so sliding off to another row before lifting
    // selects neither.
    if (touches.empty() || indexPathForRowAtPoint(touches.front()->locationInView(this)) != row) return;
    tapRow(row);
}

void TableView::touchesCancelled(const TouchList&, const Event&) {
    if (touchRow_) {
        if (auto cell = cellForRow(*touchRow_)) cell->setHighlighted(false, false);
    }
    touchRow_.reset();
}

// ---- editing

bool TableView::canDelete(const IndexPath& path) {
    if (dataSource_ == nullptr || !dataSource_->canEditRow(*this, path)) return false;
    return delegate_ == nullptr ||
           delegate_->editingStyleForRow(*this, path) == TableViewCell::EditingStyle::Delete;
}

void TableView::setEditing(bool editing, bool animated) {
    editing_ = editing;
    hideSwipedDelete();
    // Updates the cells on the table; those that come later take the mode from editing_ in
    // layoutTiles.
    for (auto& [p, cell] : visible_) cell->setEditing(editing && canDelete(p), animated);
}

// False when the table is in editing mode, the row may not be deleted, or it has no cell to show
// the button on.
bool TableView::swipeToDelete(const IndexPath& path) {
    ensureLoaded();
    if (editing_ || !canDelete(path)) return false;
    auto cell = cellForRow(path);
    if (!cell) return false;
    // Keeps at most one row open, and lets the delegate hear the end of the earlier row before the
    // start of this one.
    hideSwipedDelete();
    const std::string title =
        delegate_ != nullptr ? delegate_->titleForDeleteConfirmationButton(*this, path) : std::string("删除");
    if (delegate_ != nullptr) delegate_->willBeginEditingRow(*this, path);
    cell->showDeleteConfirmation(title);
    swiped_ = path;
    return true;
}

// Each call undoes one thing, the innermost first: a swiped row's button, then a button a cell
// shows in editing mode, then editing itself. False means there was nothing to undo.
bool TableView::accessibilityPerformEscape() {
    if (swiped_) {
        hideSwipedDelete();
        return true;
    }
    for (auto& [path, cell] : visible_) {
        if (cell->showsDeleteConfirmation()) {
            cell->hideDeleteConfirmation();
            return true;
        }
    }
    if (!editing_) return false;
    // Holds the table for the rest of the call, as ending the screen's editing may run code that
    // releases it.
    auto keep = sharedFromThis();
    // Looks for a controller in editing mode from this view upwards and ends editing there, so
    // that the screen's own state changes too; the table turns its mode off by itself only when
    // there is none.
    for (View* v = this; v != nullptr; v = v->superview()) {
        ViewController* screen = ViewController::owning(v);
        if (screen != nullptr && screen->isEditing()) {
            screen->setEditing(false, true);
            return true;
        }
    }
    setEditing(false, true);
    return true;
}

void TableView::hideSwipedDelete() {
    if (!swiped_) return;
    const IndexPath path = *swiped_;
    if (auto cell = cellForRow(path)) cell->hideDeleteConfirmation();
    // Cleared before the delegate is told, so a reload made from didEndEditingRow comes back here,
    // finds nothing open and does not report the end twice.
    swiped_.reset();
    if (delegate_ != nullptr) delegate_->didEndEditingRow(*this, path);
}

void TableView::commitDelete(const IndexPath& path) {
    const bool swiped = swiped_.has_value();
    // Cleared before the data source runs, since it may call deleteRows, whose hideSwipedDelete
    // would otherwise report the end of editing before the line below does so again. The table
    // removes no row here; that waits for such a call or a reload.
    swiped_.reset();
    if (dataSource_ != nullptr)
        dataSource_->commitEditingStyle(*this, TableViewCell::EditingStyle::Delete, path);
    if (swiped && delegate_ != nullptr) delegate_->didEndEditingRow(*this, path);
}

std::optional<IndexPath> TableView::swipeRowFor(PanGestureRecognizer& pan) {
    const Point t = pan.translationInView(this);
    if (editing_ || std::abs(t.x) <= std::abs(t.y) || t.x >= 0) return std::nullopt;
    // Taking the movement off the present location gives the point where the finger came down: at
    // (188, 203) after moving (-12, 3) the drag began at (200, 200), and the row there is the one
    // swiped.
    auto row = indexPathForRowAtPoint(pan.locationInView(this) - t);
    if (!row || !canDelete(*row)) return std::nullopt;
    return row;
}

// The base class takes drags in directions the view scrolls; a leftward swipe over a deletable row
// is claimed in addition, or its pan would fail before handlePan saw it.
bool TableView::takesDrag(PanGestureRecognizer& pan) {
    return ScrollView::takesDrag(pan) || swipeRowFor(pan).has_value();
}

void TableView::handlePan(PanGestureRecognizer& pan) {
    const Point t = pan.translationInView(this);
    // Whether the drag is a swipe or a scroll is settled once, at its start, and holds until it
    // ends, so turning the finger later does not switch between them.
    if (pan.state() == GestureState::Began) {
        swiping_ = false;
        if (auto row = swipeRowFor(pan)) {
            swiping_ = true;
            swipeRow_ = row;
            return;
        }
        // Starting to scroll closes a delete button left open by an earlier swipe.
        hideSwipedDelete();
    }
    if (swiping_) {
        // Judged by where the finger is when it lifts: 30 points to the left opens the button,
        // while 29, or a drag brought back, does nothing. A cancelled drag opens nothing.
        if (pan.state() == GestureState::Ended && t.x <= -kSwipeDistance && swipeRow_)
            swipeToDelete(*swipeRow_);
        if (pan.state() == GestureState::Ended || pan.state() == GestureState::Cancelled) {
            swiping_ = false;
            swipeRow_.reset();
        }
        // A swipe never reaches the scroll view's own handling, so the content stays still under
        // it.
        return;
    }
    ScrollView::handlePan(pan);
}

}  // namespace ui
