#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/feedback/SheetButton.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Rows of text in sections; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    std::vector<std::vector<std::string>> sections{{}};
    int created = 0;
    double header = 0;
    double footer = 0;
    std::vector<IndexPath> selected;
    std::vector<IndexPath> displayed;

    std::int64_t numberOfSections(TableView&) override { return static_cast<std::int64_t>(sections.size()); }
    std::int64_t numberOfRows(TableView&, std::int64_t s) override {
        return static_cast<std::int64_t>(sections[static_cast<std::size_t>(s)].size());
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& p) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++created;
            cell = std::make_shared<TableViewCell>(TableViewCell::Style::Value1, "row");
        }
        cell->textLabel().setText(
            sections[static_cast<std::size_t>(p.section)][static_cast<std::size_t>(p.row)]);
        return cell;
    }
    bool canEditRow(TableView&, const IndexPath&) override { return true; }
    void commitEditingStyle(TableView& table, TableViewCell::EditingStyle, const IndexPath& p) override {
        auto& rows = sections[static_cast<std::size_t>(p.section)];
        rows.erase(rows.begin() + p.row);
        table.deleteRows({p});
    }
    std::optional<double> heightForHeader(TableView&, std::int64_t) override { return header; }
    std::optional<double> heightForFooter(TableView&, std::int64_t) override { return footer; }
    std::shared_ptr<View> viewForHeader(TableView&, std::int64_t s) override {
        auto label = std::make_shared<Label>();
        label->setText("header " + std::to_string(s));
        return label;
    }
    std::shared_ptr<View> viewForFooter(TableView&, std::int64_t s) override {
        auto label = std::make_shared<Label>();
        label->setText("footer " + std::to_string(s));
        return label;
    }
    void didSelectRow(TableView&, const IndexPath& p) override { selected.push_back(p); }
    void willDisplayCell(TableView&, TableViewCell&, const IndexPath& p) override { displayed.push_back(p); }

    void fill(std::size_t section, int count, const std::string& prefix = "row ") {
        if (sections.size() <= section) sections.resize(section + 1);
        for (int i = 0; i < count; ++i) sections[section].push_back(prefix + std::to_string(i));
    }
};

class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<TableView> makeTable(TableView::Style style = TableView::Style::Plain) {
        auto table = std::make_shared<TableView>(Rect(0, 0, 375, 440), style);  // ten 44-point rows
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->addSubview(table);
        table->layoutIfNeeded();
        return table;
    }
    std::string textOf(const std::shared_ptr<TableViewCell>& cell) {
        return cell ? cell->textLabel().text() : "-";
    }

    Rows rows;
    std::shared_ptr<Window> window;
};

TEST_F(TableTest, MakesCellsOnlyForVisibleRowsAndReusesThem) {
    rows.fill(0, 1000);
    auto table = makeTable();
    // Ten rows fill the table; the margin adds at most one more at each end.
    EXPECT_GE(rows.created, 10);
    EXPECT_LE(rows.created, 12);
    EXPECT_EQ(table->cellForRow({0, 500}), nullptr);

    auto first = table->cellForRow({0, 0});
    table->setContentOffset(Point(0, 44 * 500));
    EXPECT_LE(rows.created, 12);  // the rows there got recycled cells
    EXPECT_EQ(table->cellForRow({0, 0}), nullptr);
    EXPECT_EQ(textOf(table->cellForRow({0, 500})), "row 500");
    bool recycled = false;
    for (const auto& cell : table->visibleCells()) recycled = recycled || cell == first;
    EXPECT_TRUE(recycled);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 500}));
}

// A row scrolled to the top is noted where it begins, also near the end of the list where the scroll stops
// short of it; each ask counts, and an animated scroll finished early comes to its end at once, its delegate
// hearing that it ended.
TEST_F(TableTest, ARowScrolledToIsNotedWhereItBeginsAndAScrollFinishesAtOnce) {
    struct Ends : Rows {
        int ended = 0;
        void scrollViewDidEndScrollingAnimation(ScrollView&) override { ++ended; }
    } ends;
    ends.fill(0, 20);
    auto table = std::make_shared<TableView>(Rect(0, 0, 375, 440));
    table->setDataSource(&ends);
    table->setDelegate(&ends);
    window->addSubview(table);
    table->layoutIfNeeded();
    struct Case {
        std::int64_t row;
        double asked;  // where the row begins
        double rests;  // where the scroll ends: 20 rows of 44 points, 440 shown
    };
    std::uint64_t asks = table->contentOffsetAsks();
    for (const Case& c : {Case{3, 132, 132}, Case{15, 660, 440}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.row);
        table->scrollToRow({0, c.row}, TableView::ScrollPosition::Top, true);
        EXPECT_EQ(table->contentOffsetAsks(), ++asks);
        EXPECT_EQ(table->askedContentOffset(), Point(0, c.asked));
        const int ended = ends.ended;
        table->finishScrolling();
        EXPECT_EQ(table->contentOffset(), Point(0, c.rests));
        EXPECT_FALSE(table->isScrollAnimating());
        EXPECT_EQ(ends.ended, ended + 1);
    }
    table->setContentOffset(Point(0, 100), false);
    EXPECT_EQ(table->contentOffsetAsks(), ++asks);
    EXPECT_EQ(table->askedContentOffset(), Point(0, 100));
}

// A plain table pins a section's header over its rows: a row scrolled to the top, or brought into view from
// above, comes below the header, not under it. A grouped table's header scrolls away with its rows.
TEST_F(TableTest, ARowScrolledToTheTopComesBelowItsPinnedHeader) {
    Rows rows;
    rows.fill(0, 20);
    rows.header = 44;
    for (const auto style : {TableView::Style::Plain, TableView::Style::Grouped}) {
        const double pinned = style == TableView::Style::Plain ? 44 : 0;
        SCOPED_TRACE(pinned);
        auto table = std::make_shared<TableView>(Rect(0, 0, 375, 440), style);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        window->addSubview(table);
        table->layoutIfNeeded();
        // Row 5 begins at 44 + 5 * 44 = 264.
        table->scrollToRow({0, 5}, TableView::ScrollPosition::Top, false);
        EXPECT_EQ(table->contentOffset(), Point(0, 264 - pinned));
        table->layoutIfNeeded();
        const Rect row = table->rectForRow({0, 5});
        EXPECT_GE(row.y() - table->contentOffset().y, pinned);
        // From further down, row 3 (at 176) is brought into view with as little movement as it takes.
        table->setContentOffset(Point(0, 300), false);
        table->scrollToRow({0, 3}, TableView::ScrollPosition::None, false);
        EXPECT_EQ(table->contentOffset(), Point(0, 176 - pinned));
        // The first row of a plain section brings its header to where it begins.
        table->scrollToRow({0, 0}, TableView::ScrollPosition::Top, false);
        EXPECT_EQ(table->contentOffset(), Point(0, 44 - pinned));
        table->removeFromSuperview();
    }
}

TEST_F(TableTest, DequeueGivesBackAPreparedCellOrNoneWithoutRegistration) {
    auto table = makeTable();
    EXPECT_EQ(table->dequeueReusableCell("unknown"), nullptr);
    table->registerCell("made", [](const std::string& id) {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Subtitle, id);
    });
    auto made = table->dequeueReusableCell("made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->style(), TableViewCell::Style::Subtitle);
    EXPECT_NE(table->dequeueReusableCell("other", {0, 0}), nullptr);
}

// A row is one object for a screen reader: a reload that changes nothing must not hand its cell to another
// row (a press held on the last row would open the first).
TEST_F(TableTest, AReloadGivesEachRowTheCellItHad) {
    rows.fill(0, 3);
    rows.fill(1, 4, "item ");
    auto table = makeTable();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> before;
    for (const IndexPath& path : table->indexPathsForVisibleRows()) before[path] = table->cellForRow(path);
    ASSERT_EQ(before.size(), 7U);

    table->reloadData();
    for (const auto& [path, cell] : before) {
        EXPECT_EQ(table->cellForRow(path).get(), cell.get())
            << "row " << path.row << " of section " << path.section;
    }
}

TEST_F(TableTest, IndexPathsFollowInsertionsAndDeletions) {
    rows.fill(0, 5);
    auto table = makeTable();
    auto cell3 = table->cellForRow({0, 3});

    rows.sections[0].insert(rows.sections[0].begin() + 1, {"new a", "new b"});
    table->insertRows({{0, 1}, {0, 2}});
    EXPECT_EQ(table->indexPathForCell(*cell3), (IndexPath{0, 5}));
    EXPECT_EQ(textOf(table->cellForRow({0, 1})), "new a");
    EXPECT_EQ(textOf(table->cellForRow({0, 2})), "new b");
    EXPECT_EQ(table->rectForRow({0, 5}).y(), 5 * 44);
    EXPECT_EQ(cell3->frame().y(), 5 * 44);

    rows.sections[0].erase(rows.sections[0].begin(), rows.sections[0].begin() + 2);
    table->deleteRows({{0, 0}, {0, 1}});
    EXPECT_EQ(table->indexPathForCell(*cell3), (IndexPath{0, 3}));
    EXPECT_EQ(textOf(table->cellForRow({0, 0})), "new b");
    EXPECT_EQ(table->numberOfRows(0), 5);
    EXPECT_EQ(table->cellForRow({0, 5}), nullptr);
}

TEST_F(TableTest, ACountThatDisagreesWithTheDataSourceReloadsInstead) {
    rows.fill(0, 3);
    auto table = makeTable();
    rows.sections[0].push_back("x");
    rows.sections[0].push_back("y");
    table->insertRows({{0, 3}});  // two rows came, one was announced
    EXPECT_EQ(table->numberOfRows(0), 5);
    EXPECT_EQ(textOf(table->cellForRow({0, 4})), "y");
}

TEST_F(TableTest, PlainHeadersStayOnTopWhileGroupedHeadersScrollAway) {
    for (auto style : {TableView::Style::Plain, TableView::Style::Grouped}) {
        SCOPED_TRACE(style == TableView::Style::Plain ? "plain" : "grouped");
        rows.sections.clear();
        rows.fill(0, 20);
        rows.fill(1, 20);
        rows.header = 30;
        rows.footer = 10;
        auto table = makeTable(style);
        auto header0 = table->headerViewForSection(0);
        ASSERT_NE(header0, nullptr);
        EXPECT_EQ(header0->frame().y(), 0);
        EXPECT_EQ(table->rectForRow({0, 0}).y(), 30);
        EXPECT_EQ(table->rectForFooter(0).y(), 30 + 20 * 44);
        EXPECT_EQ(table->rectForHeader(1).y(), 30 + 20 * 44 + 10);

        table->setContentOffset(Point(0, 200));
        const double expected = style == TableView::Style::Plain ? 200 : 0;
        EXPECT_EQ(table->headerViewForSection(0)->frame().y(), expected);
        // Near the end of section 0 the plain header is pushed up by the section's end.
        table->setContentOffset(Point(0, 30 + 20 * 44 + 10 - 20));
        if (style == TableView::Style::Plain) {
            EXPECT_EQ(table->headerViewForSection(0)->frame().y(), 30 + 20 * 44 + 10 - 30);
        }
        table->removeFromSuperview();
    }
}

TEST_F(TableTest, TappingARowSelectsItOnce) {
    rows.fill(0, 5);
    auto table = makeTable();
    ASSERT_TRUE(host::TestDriver::tap(*table->cellForRow({0, 2})));
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRow({0, 2})->isSelected());
    table->deselectRow({0, 2}, false);
    EXPECT_FALSE(table->cellForRow({0, 2})->isSelected());
}

TEST_F(TableTest, EditingTakesNoTapsUnlessSelectionIsAllowedWhileEditing) {
    rows.fill(0, 5);
    auto table = makeTable();
    table->setEditing(true, false);
    table->tapRow({0, 1});
    EXPECT_TRUE(rows.selected.empty());
    table->setAllowsSelectionDuringEditing(true);
    table->tapRow({0, 1});
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 1}}));
}

TEST(TableViewCell, APictureAccessoryIsHighlightedWithItsRow) {
    TableViewCell cell;
    cell.setFrame(Rect(0, 0, 320, 44));
    auto mark = std::make_shared<ImageView>(Image::solid(Color::gray(), {8, 12}));
    mark->setHighlightedImage(Image::solid(Color::yellow(), {8, 12}));
    cell.setAccessoryView(mark);
    EXPECT_FALSE(mark->isHighlighted());
    cell.setHighlighted(true, false);
    EXPECT_TRUE(mark->isHighlighted());
    cell.setHighlighted(false, false);
    cell.setSelected(true, false);
    EXPECT_TRUE(mark->isHighlighted());
    // A picture given to a row that is already selected shows highlighted at once.
    auto other = std::make_shared<ImageView>(Image::solid(Color::gray(), {8, 12}));
    cell.setAccessoryView(other);
    EXPECT_TRUE(other->isHighlighted());
    cell.setSelected(false, false);
    EXPECT_FALSE(other->isHighlighted());
}

TEST_F(TableTest, DraggingScrollsAndFlingingDeceleratesOnTheClock) {
    rows.fill(0, 200);
    auto table = makeTable();
    window->layoutIfNeeded();
    ASSERT_TRUE(host::TestDriver::drag(*window, Point(100, 400), Point(100, 100), 10, 0.3));
    const double afterDrag = table->contentOffset().y;
    EXPECT_GT(afterDrag, 250);
    host::TestDriver::advance(8);
    EXPECT_GT(table->contentOffset().y, afterDrag);
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_EQ(textOf(table->cellForRow(table->indexPathsForVisibleRows().front())),
              "row " + std::to_string(table->indexPathsForVisibleRows().front().row));
}

TEST_F(TableTest, SwipeShowsDeleteAndConfirmingDeletesTheRow) {
    rows.fill(0, 5);
    auto table = makeTable();
    window->layoutIfNeeded();
    ASSERT_TRUE(host::TestDriver::drag(*window, Point(300, 22 + 44), Point(150, 22 + 44), 10, 0.3));
    auto cell = table->cellForRow({0, 1});
    ASSERT_TRUE(cell->showsDeleteConfirmation());
    EXPECT_EQ(cell->contentView().frame().x(), -82) << "the row slides left to show the button";
    EXPECT_EQ(cell->contentView().frame().width(), cell->bounds().width()) << "and keeps its width";
    auto* button = host::TestDriver::find<SheetButton>(*cell);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "删除");
    ASSERT_TRUE(host::TestDriver::tap(*button));
    EXPECT_EQ(table->numberOfRows(0), 4);
    EXPECT_EQ(textOf(table->cellForRow({0, 1})), "row 2");
}

TEST_F(TableTest, InEditingTheDeleteControlShowsTheButtonBesideTheRowAndTakesItBack) {
    rows.fill(0, 5);
    auto table = makeTable();
    window->layoutIfNeeded();
    table->setEditing(true, false);
    auto cell = table->cellForRow({0, 1});
    ASSERT_NE(cell, nullptr);
    const Rect before = cell->contentView().frame();
    auto* control = host::TestDriver::find<SheetButton>(*cell);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*control));
    ASSERT_TRUE(cell->showsDeleteConfirmation());
    EXPECT_EQ(cell->contentView().frame(), before) << "the row is not slid under its control";
    EXPECT_GE(cell->contentView().frame().x(), control->frame().maxX()) << "nothing covers its text";
    ASSERT_TRUE(host::TestDriver::tap(*control));
    EXPECT_FALSE(cell->showsDeleteConfirmation());
}

// A screen that puts its table in and out of edit mode, as an edit button does.
class EditingScreen : public ViewController {
  public:
    std::shared_ptr<TableView> table;
    void setEditing(bool editing, bool animated) override {
        ViewController::setEditing(editing, animated);
        table->setEditing(editing, animated);
    }
};

// Escape ends an edit a step at a time, and lets the screen go only once nothing is being edited.
TEST_F(TableTest, EscapeEndsTheEditAStepAtATime) {
    rows.fill(0, 5);
    auto table = makeTable();
    window->layoutIfNeeded();
    ASSERT_TRUE(host::TestDriver::drag(*window, Point(300, 22 + 44), Point(150, 22 + 44), 10, 0.3));
    ASSERT_TRUE(table->cellForRow({0, 1})->showsDeleteConfirmation());
    EXPECT_TRUE(table->accessibilityPerformEscape()) << "the swiped delete button closes";
    EXPECT_FALSE(table->cellForRow({0, 1})->showsDeleteConfirmation());
    EXPECT_FALSE(table->accessibilityPerformEscape()) << "nothing more to end: the screen may go";
    EXPECT_EQ(table->numberOfRows(0), 5);

    auto screen = std::make_shared<EditingScreen>();
    screen->table = table;
    screen->view()->setFrame(window->bounds());
    window->addSubview(screen->view());
    screen->view()->addSubview(table);
    screen->setEditing(true, false);
    ASSERT_TRUE(host::TestDriver::tap(*host::TestDriver::find<SheetButton>(*table->cellForRow({0, 2}))));
    ASSERT_TRUE(table->cellForRow({0, 2})->showsDeleteConfirmation());
    EXPECT_TRUE(table->accessibilityPerformEscape());
    EXPECT_FALSE(table->cellForRow({0, 2})->showsDeleteConfirmation());
    EXPECT_TRUE(table->isEditing()) << "the first Escape only takes the delete button back";
    EXPECT_TRUE(table->accessibilityPerformEscape());
    EXPECT_FALSE(screen->isEditing()) << "the edit mode ends through the screen";
    EXPECT_FALSE(table->isEditing());
    EXPECT_FALSE(table->accessibilityPerformEscape());
    EXPECT_EQ(table->numberOfRows(0), 5);
}

TEST(Shots, TableView) {
    auto window = std::make_shared<Window>();
    Rows rows;
    rows.fill(0, 4, "商品 ");
    rows.fill(1, 6, "订单 ");
    rows.header = 28;
    auto table = std::make_shared<TableView>(Rect(0, 0, 375, 667), TableView::Style::Grouped);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    window->addSubview(table);
    table->layoutIfNeeded();
    table->selectRow(IndexPath{0, 1}, false, TableView::ScrollPosition::None);
    table->cellForRow({0, 2})->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    table->cellForRow({0, 3})->detailTextLabel()->setText("¥12.50");
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "table_view"));
}

}  // namespace
}  // namespace ui
