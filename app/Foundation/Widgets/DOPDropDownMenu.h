#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/DOPDropDownMenuDataSource.h"
#include "app/Foundation/Widgets/DOPDropDownMenuDelegate.h"
#include "app/Foundation/Widgets/DOPIndexPath.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Layer.h"
#include "platform/ui/drawing/ShapeLayer.h"
#include "platform/ui/geometry/Point.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/TextLayer.h"
#include "platform/ui/views/View.h"

// A filter bar of equal-width columns across the top of a list screen. Each column shows its current choice
// with a small triangle; a tap on a column dims the screen below the bar and drops down that column's rows,
// and a row may have a second-level list of items shown in a table beside the rows. Choosing a row without
// items, or an item, closes the list, puts the choice into the column's title and tells the delegate. The
// data source owns every title and count; the menu keeps the row last chosen in each column apart, so a
// column only ever shows the items of its own rows.
class DOPDropDownMenu : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    static constexpr const char* kCellIdentifier = "DropDownMenuCell";
    static constexpr double kRowHeight = 43.0;
    // Lists longer than this many points open at kMaxListHeight; shorter ones at their rows plus kListFooter.
    static constexpr double kMaxRowsHeight = 301.0;
    static constexpr double kMaxListHeight = 320.0;
    static constexpr double kListFooter = 21.0;
    static constexpr double kListDuration = 0.2;
    static constexpr double kIndicatorDuration = 0.25;
    static constexpr double kDimmedAlpha = 0.3;
    // Titles stay this much narrower than their column (room for the triangle).
    static constexpr double kTitleMargin = 25.0;
    static constexpr double kTitleMeasureWidth = 280.0;

    static ui::Color indicatorOpenColor() { return theme::yellow(); }
    static ui::Color indicatorClosedColor() { return theme::lightGreyText(); }
    static ui::Color itemListColor() { return theme::background(); }

    // The bar spans the main screen's width from `origin`.
    DOPDropDownMenu(ui::Point origin, double height);
    ~DOPDropDownMenu() override;

    // Setting a source builds the bar (its columns, titles, triangles and separators); the same source again
    // changes nothing. Set the look (colours, font size) first: the bar keeps what it was built with.
    DOPDropDownMenuDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(DOPDropDownMenuDataSource* dataSource);
    DOPDropDownMenuDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DOPDropDownMenuDelegate* delegate) { delegate_ = delegate; }

    const ui::Color& textColor() const { return textColor_; }
    void setTextColor(const ui::Color& color) { textColor_ = color; }
    const ui::Color& textSelectedColor() const { return textSelectedColor_; }
    void setTextSelectedColor(const ui::Color& color) { textSelectedColor_ = color; }
    const ui::Color& indicatorColor() const { return indicatorColor_; }
    void setIndicatorColor(const ui::Color& color) { indicatorColor_ = color; }
    const ui::Color& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const ui::Color& color) { separatorColor_ = color; }
    std::int64_t fontSize() const { return fontSize_; }
    void setFontSize(std::int64_t size) { fontSize_ = size; }
    // Whether a row that has items is itself a valid choice.
    bool isClickHaveItemValid() const { return isClickHaveItemValid_; }
    void setIsClickHaveItemValid(bool valid) { isClickHaveItemValid_ = valid; }

    std::int64_t numOfMenu() const { return numOfMenu_; }
    // The column that is open or was opened last; -1 before the first opening.
    std::int64_t currentSelectedMenudIndex() const { return currentSelectedMenudIndex_; }
    // The row last chosen in the column (0 before any choice there).
    std::int64_t currentSelectedMenudRow(std::int64_t column) const;
    bool isShow() const { return show_; }
    ui::Point origin() const { return origin_; }

    ui::View& backGroundView() const { return *backGroundView_; }
    ui::TableView& leftTableView() const { return *leftTableView_; }
    ui::TableView& rightTableView() const { return *rightTableView_; }
    ui::View& bottomShadow() const { return *bottomShadow_; }
    // Per column, in column order: the title, the triangle, the background and the view read as its button.
    const std::vector<std::shared_ptr<ui::TextLayer>>& titles() const { return titles_; }
    const std::vector<std::shared_ptr<ui::ShapeLayer>>& indicators() const { return indicators_; }
    const std::vector<std::shared_ptr<ui::Layer>>& bgLayers() const { return bgLayers_; }
    const std::vector<std::shared_ptr<ui::View>>& columnViews() const { return columnViews_; }

    // Tells the delegate the default choice of the first column; the bar stays as it is.
    void selectDefalutIndexPath();
    std::string titleForRowAtIndexPath(const DOPIndexPath& indexPath);

    // The escape gesture (Escape on the desktop) closes an open menu as a tap on the dimmed screen does, from
    // the bar, the dimmed screen or a list.
    bool accessibilityPerformEscape() override;

    // What a tap on the bar at `point` (in the bar) and a tap on the dimmed screen do.
    void menuTapped(ui::Point point);
    void backgroundTapped();

    // The two lists.
    std::int64_t numberOfRows(ui::TableView& table, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    void removeColumns();
    void buildColumn(std::int64_t column);
    std::string defaultTitle(std::int64_t column);
    bool hasColumn(std::int64_t column) const;
    // The source's count of items of the row, asked only for a row the column has.
    std::int64_t itemCount(std::int64_t column, std::int64_t row);
    // The column's chosen row, when the column (still) has it.
    std::optional<std::int64_t> chosenRow(std::int64_t column);
    std::shared_ptr<ui::TableViewCell> makeCell(ui::TableView& table);

    // The column's title, drawn and told to a screen reader by the column's view.
    void setColumnTitle(std::int64_t column, const std::string& text);
    void resizeTitle(ui::TextLayer& title) const;
    bool confiMenuWithSelectRow(std::int64_t row);
    void confiMenuWithSelectItem(std::int64_t item);
    void selectItem(std::int64_t item);
    void selectRow(std::int64_t row);
    // Lays the lists out after a choice, on the main queue's next turn: the rows across the bar (`full`), or
    // the rows on the left half and the items on the right.
    void relayoutListsLater(bool full);

    // Opening (forward) or closing a column: triangle, title, dimming and lists, without waiting for their
    // ends.
    void animateChain(std::int64_t column, bool forward);
    void animateIndicator(ui::ShapeLayer& indicator, bool forward);
    void animateTitle(ui::TextLayer& title, bool show);
    void animateBackGroundView(bool show);
    void animateTableView(bool show);
    bool openColumnHasItems();

    ui::Point origin_;
    core::WatchedPointer<DOPDropDownMenuDataSource> dataSource_;
    core::WatchedPointer<DOPDropDownMenuDelegate> delegate_;
    ui::Color textColor_;
    ui::Color textSelectedColor_;
    ui::Color indicatorColor_;
    ui::Color separatorColor_;
    std::int64_t fontSize_ = 14;
    bool isClickHaveItemValid_ = true;

    std::int64_t numOfMenu_ = 0;
    std::int64_t currentSelectedMenudIndex_ = -1;
    std::vector<std::int64_t> selectedRows_;
    bool show_ = false;
    // Counts openings, so that a closing animation that ends after a newer opening leaves the lists in place.
    std::uint64_t openings_ = 0;

    std::shared_ptr<ui::View> backGroundView_;
    std::shared_ptr<ui::TableView> leftTableView_;
    std::shared_ptr<ui::TableView> rightTableView_;
    std::shared_ptr<ui::View> bottomShadow_;
    std::vector<std::shared_ptr<ui::TextLayer>> titles_;
    std::vector<std::shared_ptr<ui::ShapeLayer>> indicators_;
    std::vector<std::shared_ptr<ui::Layer>> bgLayers_;
    std::vector<std::shared_ptr<ui::ShapeLayer>> separators_;
    // One view over each column, read as a button by its title, so that the keys reach the column and a press
    // there taps the bar at the column's middle (the view takes no touch of its own).
    std::vector<std::shared_ptr<ui::View>> columnViews_;
};
