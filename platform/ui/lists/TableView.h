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
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/lists/TableLayout.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"

namespace ui {

// A vertical list of rows in sections, plain (section headers stay at the top while their section scrolls
// under them) or grouped. Only the rows on screen (and a few points beyond) have cells; cells that scroll
// away go to a pool per reuse identifier and come back from dequeueReusableCell. Row positions are kept by
// TableLayout, so the cost of a scroll step does not depend on the length of the list.
class TableView : public ScrollView {
  public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class RowAnimation { None, Fade, Right, Left, Top, Bottom, Automatic };
    using CellFactory = std::function<std::shared_ptr<TableViewCell>(const std::string& reuseIdentifier)>;

    static constexpr double kDefaultRowHeight = 44.0;
    // How far beyond the visible rows cells are kept ready, in points.
    static constexpr double kTileMargin = 20.0;
    // How long inserted rows fade in, deleted rows fade out and the rows around them slide, when animated.
    static constexpr double kRowAnimationDuration = 0.3;

    explicit TableView(const Rect& frame, Style style = Style::Plain);
    ~TableView() override;

    Style style() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    double sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(double height);
    double sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(double height);
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    const Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const Color& color);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& inset);

    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Reuse.
    void registerCell(const std::string& reuseIdentifier, CellFactory factory);
    // A pooled cell (made ready by prepareForReuse), or a new one when the identifier is registered;
    // otherwise none.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
    // Never none: a pooled, registered or default-style cell.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                       const IndexPath& path);

    // Data.
    void reloadData();
    // How many times its rows were reloaded, inserted or deleted: whoever looked at the count before tells by
    // it whether they changed since (the cells a scroll reuses for other rows are no change).
    std::uint64_t rowChanges() const { return rowChanges_; }
    void reloadSections(const std::vector<std::int64_t>& sections,
                        RowAnimation animation = RowAnimation::None);
    void reloadRows(const std::vector<IndexPath>& paths, RowAnimation animation = RowAnimation::None);
    // The data source must already count the new rows (or no longer count the deleted ones); when its counts
    // do not agree the table reloads everything instead. Animated (any animation but None), inserted rows
    // fade in, deleted rows fade out and the rows that stay slide to their new places.
    void insertRows(const std::vector<IndexPath>& paths, RowAnimation animation = RowAnimation::None);
    void deleteRows(const std::vector<IndexPath>& paths, RowAnimation animation = RowAnimation::None);
    std::int64_t numberOfSections();
    std::int64_t numberOfRows(std::int64_t section);

    // Geometry and lookup.
    Rect rectForRow(const IndexPath& path);
    Rect rectForHeader(std::int64_t section);
    Rect rectForFooter(std::int64_t section);
    std::optional<IndexPath> indexPathForRowAtPoint(Point point);
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& path) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::shared_ptr<View> headerViewForSection(std::int64_t section) const;
    std::shared_ptr<View> footerViewForSection(std::int64_t section) const;
    // A section's header or footer at its place among the rows, however far it is pinned from there.
    Rect restingFrame(const View& child) const override;
    void scrollToRow(const IndexPath& path, ScrollPosition position, bool animated);

    // Selection.
    std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRow(const std::optional<IndexPath>& path, bool animated, ScrollPosition position);
    void deselectRow(const IndexPath& path, bool animated);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    // Whether rows can be selected while the table is editing (not by default).
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    // What a tap on a row does: highlight, ask the delegate, select, tell the delegate.
    void tapRow(const IndexPath& path);

    // Editing.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);
    // What a swipe to the left on a row does: shows its delete button when the row can be deleted.
    bool swipeToDelete(const IndexPath& path);
    // Escape ends an edit, one step a time: an open delete button closes; then the edit mode ends, through
    // the screen around the table when the screen is editing (its edit button flips back).
    bool accessibilityPerformEscape() override;

    void layoutSubviews() override;
    void touchesBegan(const TouchList& touches, const Event& event) override;
    void touchesEnded(const TouchList& touches, const Event& event) override;
    void touchesCancelled(const TouchList& touches, const Event& event) override;

  protected:
    void contentOffsetDidChange() override;
    void handlePan(PanGestureRecognizer& pan) override;
    // Also a leftward drag on a row that can be deleted (it slides the row to show its delete button).
    bool takesDrag(PanGestureRecognizer& pan) override;

  private:
    std::optional<IndexPath> swipeRowFor(PanGestureRecognizer& pan);
    void ensureLoaded();
    void rebuildLayout();
    void layoutTiles();
    void layoutSupplementary(std::int64_t firstSection, std::int64_t lastSection);
    void configureCell(TableViewCell& cell, const IndexPath& path);
    void enqueue(const std::shared_ptr<TableViewCell>& cell);
    void moveVisibleCells(RowAnimation animation);
    void retire(const std::shared_ptr<TableViewCell>& cell, RowAnimation animation);
    void recycleAllCells();
    bool canDelete(const IndexPath& path);
    // Whether a tap selects rows now.
    bool selectsOnTap() const { return allowsSelection_ && (!editing_ || allowsSelectionDuringEditing_); }
    void commitDelete(const IndexPath& path);
    void hideSwipedDelete();
    double headerHeight(std::int64_t section);
    double footerHeight(std::int64_t section);
    void placeTableHeaderAndFooter();

    Style style_;
    core::WatchedPointer<TableViewDataSource> dataSource_;
    core::WatchedPointer<TableViewDelegate> delegate_;
    double rowHeight_ = kDefaultRowHeight;
    double sectionHeaderHeight_;
    double sectionFooterHeight_;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
    Color separatorColor_ = Color::rgb255(200, 199, 204);
    EdgeInsets separatorInset_{0, 15, 0, 0};
    std::shared_ptr<View> tableHeaderView_;
    std::shared_ptr<View> tableFooterView_;

    TableLayout layout_;
    bool loaded_ = false;
    std::uint64_t rowChanges_ = 0;
    bool layingOut_ = false;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
    std::set<IndexPath> appearing_;  // rows being inserted with animation, while they get their cells
    std::unordered_map<std::string, std::vector<std::shared_ptr<TableViewCell>>> pool_;
    std::unordered_map<std::string, CellFactory> factories_;
    std::map<std::int64_t, std::shared_ptr<View>> headers_;
    std::map<std::int64_t, std::shared_ptr<View>> footers_;

    std::optional<IndexPath> selected_;
    bool allowsSelection_ = true;
    bool allowsSelectionDuringEditing_ = false;
    std::optional<IndexPath> touchRow_;
    bool editing_ = false;
    std::optional<IndexPath> swiped_;
    bool swiping_ = false;
    std::optional<IndexPath> swipeRow_;
};

}  // namespace ui
