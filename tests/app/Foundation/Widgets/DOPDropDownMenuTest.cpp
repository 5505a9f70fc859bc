/*
 * Drives DOPDropDownMenu with taps, keys and cell choices, then checks its bar, its two lists, the
 * dimming behind them and what the delegate hears. FakeSource answers the menu from plain data and
 * counts questions about positions that do not exist, ColumnsSource also tells the column count,
 * and FakeDelegate records the reports. Stage lays the menu on a 375 by 667 screen, turns column
 * numbers into tap points and lets animations finish after a tap. A test sets up the data, gives
 * it to the menu, taps, and reads the state back. A drawing check of the cell background and a few
 * screenshots follow.
 */
#include "app/Foundation/Widgets/DOPDropDownMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/DOPBackgroundCellView.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// Moves the main run loop on by the given time, so animations progress without the test really
// waiting for them in its own code.
void advance(double seconds) {
    core::RunLoop::main().advance(seconds);
}

// A row with an empty items list is a plain choice; one with items brings up the second list.
struct Row {
    std::string title;
    std::vector<std::string> items;
};
struct Column {
    std::vector<Row> rows;
    std::int64_t defaultRow = 0;
};

// A menu's data, counting every question about a position that does not exist.
class FakeSource : public DOPDropDownMenuDataSource {
  public:
    explicit FakeSource(std::vector<Column> columns) : columns(std::move(columns)) {}

    std::int64_t numberOfRowsInColumn(DOPDropDownMenu&, std::int64_t column) override {
        // The comma expression counts the bad question first and then yields 0. The other methods
        // use the same form with their own empty answer.
        if (!hasColumn(column)) return ++badAsks, 0;
        return static_cast<std::int64_t>(columns[static_cast<std::size_t>(column)].rows.size());
    }
    std::string titleForRowAtIndexPath(DOPDropDownMenu&, const DOPIndexPath& path) override {
        const Row* row = rowAt(path.column(), path.row());
        return row != nullptr ? row->title : std::string();
    }
    std::int64_t numberOfItemsInRow(DOPDropDownMenu&, std::int64_t row, std::int64_t column) override {
        // The menu passes the row before the column here, while rowAt takes the column first, so
        // the arguments swap places.
        const Row* found = rowAt(column, row);
        return found != nullptr ? static_cast<std::int64_t>(found->items.size()) : 0;
    }
    std::string titleForItemsInRowAtIndexPath(DOPDropDownMenu&, const DOPIndexPath& path) override {
        const Row* row = rowAt(path.column(), path.row());
        // rowAt has already counted this question, so it is not counted a second time.
        if (row == nullptr) return {};
        // An item of -1, which in a path means the row itself, is also a bad question here: the
        // menu must ask for the row's title instead.
        if (path.item() < 0 || path.item() >= static_cast<std::int64_t>(row->items.size()))
            return ++badAsks, "";
        return row->items[static_cast<std::size_t>(path.item())];
    }
    std::int64_t defaultIndexColumn(std::int64_t column) override {
        // An unknown column gets 0 without being counted, since hasColumn keeps no score. The row
        // returned is not checked against the column's rows.
        return hasColumn(column) ? columns[static_cast<std::size_t>(column)].defaultRow : 0;
    }
    // One default item serves all columns, so it may lie outside a row's items. The default title
    // test uses this with item 9 in a row of three.
    std::int64_t defaultIndexRow(std::int64_t) override { return defaultItem; }

    bool hasColumn(std::int64_t column) const {
        // Negative numbers are turned away while still signed; cast to std::size_t first, -1 would
        // become a huge index.
        return column >= 0 && column < static_cast<std::int64_t>(columns.size());
    }
    // The pointer leads into columns and holds until the rows are changed, so callers use it at
    // once and do not keep it.
    const Row* rowAt(std::int64_t column, std::int64_t row) {
        if (!hasColumn(column)) return ++badAsks, nullptr;
        const auto& rows = columns[static_cast<std::size_t>(column)].rows;
        if (row < 0 || row >= static_cast<std::int64_t>(rows.size())) return ++badAsks, nullptr;
        return &rows[static_cast<std::size_t>(row)];
    }

    std::vector<Column> columns;
    std::int64_t defaultItem = 0;
    // Questions about a column or row (or item) that does not exist, counted when asked.
    int badAsks = 0;
};

// The same data, telling the menu how many columns it has.
class ColumnsSource : public FakeSource {
  public:
    using FakeSource::FakeSource;
    // FakeSource leaves this method alone, and the menu then takes the source to have a single
    // column.
    std::int64_t numberOfColumnsInMenu(DOPDropDownMenu&) override {
        return answeredColumns ? *answeredColumns : static_cast<std::int64_t>(columns.size());
    }
    // When set, this count is told in place of the real one, which lets a test claim 0 or -2
    // columns while the data stays full.
    std::optional<std::int64_t> answeredColumns;
};

// Keeps the reported paths in order. A path reads column, row, item, with item -1 when the row
// itself was chosen.
class FakeDelegate : public DOPDropDownMenuDelegate {
  public:
    void didSelectRowAtIndexPath(DOPDropDownMenu&, const DOPIndexPath& path) override {
        reports.push_back(path);
    }
    std::vector<DOPIndexPath> reports;
};

// Rows are titled by prefix and index, so plainRows(3) gives 行0, 行1 and 行2, none with items. A
// count of 0 gives an empty column.
std::vector<Row> plainRows(int count, const std::string& prefix = "行") {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) rows.push_back({prefix + std::to_string(i), {}});
    return rows;
}

// The shop list's three filters: categories with sub-categories, delivery mode, sort order.
std::vector<Column> shopFilters() {
    // Tests address this data by index: in column 0, row 1 has three items, row 2 has two, and
    // rows 0 and 3 have none. Columns 1 and 2 have three and four plain rows. Inserting or
    // reordering rows shifts the expected titles, heights and paths.
    return {
        Column{{{"全部分类", {}},
                {"美食", {"全部美食", "火锅", "小吃快餐"}},
                {"超市", {"全部超市", "便利店"}},
                {"洗衣", {}}},
               0},
        Column{{{"全部", {}}, {"送货上门", {}}, {"到店自提", {}}}, 0},
        Column{{{"默认排序", {}}, {"距离最近", {}}, {"销量最高", {}}, {"评价最好", {}}}, 0},
    };
}

constexpr double kBarY = 64;
constexpr double kBarHeight = 44;
// The lists open directly under the bar, at 64 + 44 = 108.
constexpr double kListY = kBarY + kBarHeight;

// A screen with the menu across its top, as the shop list lays it out.
struct Stage {
    std::shared_ptr<ui::View> screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    std::shared_ptr<DOPDropDownMenu> menu =
        std::make_shared<DOPDropDownMenu>(ui::Point(0, kBarY), kBarHeight);
    FakeDelegate delegate;

    Stage() {
        // The body may use window although it is declared last, because members are initialised
        // before the constructor body runs.
        screen->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
        window.addSubview(screen);
        screen->addSubview(menu);
    }
    // The body runs before the members are destroyed, so animations still under way get a second
    // to end while the screen and window exist.
    ~Stage() { advance(1); }

    // The shop list's settings, then the source.
    void useShopListLook(DOPDropDownMenuDataSource& source) {
        // Selected and normal text share one colour in this look, so an open column cannot be told
        // by its title colour; tests that check that colour set their own or keep the defaults.
        menu->setTextSelectedColor(ui::Color::rgb255(73, 77, 80));
        menu->setTextColor(ui::Color::rgb255(73, 77, 80));
        menu->setFontSize(13);
        // Rows with items are no choice in themselves; tapping one just shows its items. This has
        // to precede setDataSource, which already picks the default titles by it.
        menu->setIsClickHaveItemValid(false);
        menu->setDelegate(&delegate);
        menu->setDataSource(&source);
    }
    void tapColumn(std::int64_t column) {
        // Taps the middle of the column: for column 2 of 3 that is 125 * 2.5 = 312.5 across and 64
        // + 22 = 86 down. The menu needs at least one column by now, as its count is the divisor.
        const double width = 375.0 / static_cast<double>(menu->numOfMenu());
        // A failed ASSERT in a helper leaves the helper but not the test, so the settling below is
        // skipped and the test goes on to its own checks.
        ASSERT_TRUE(
            host::TestDriver::tapAt(window, {width * (static_cast<double>(column) + 0.5), kBarY + 22}));
        settle();
    }
    void settle() {
        // Long enough for the menu's opening and closing to finish: the tests find the lists and
        // dimming gone right after this wait.
        advance(0.3);
        window.layoutIfNeeded();
    }
    void tapCell(ui::TableView& table, std::int64_t row) {
        auto cell = table.cellForRow(ui::IndexPath(0, row));
        ASSERT_NE(cell, nullptr) << "row " << row;
        // Goes through a real tap on the cell rather than a call to the menu, so the table's own
        // selection takes part.
        ASSERT_TRUE(host::TestDriver::tap(*cell)) << "row " << row;
        settle();
    }
    // The menu puts its lists and dimming beside itself in its superview, so having the screen as
    // superview is how tests tell that they are up.
    bool inScreen(const ui::View& view) const { return view.superview() == screen.get(); }
    std::string title(std::int64_t column) const {
        // Reads the text drawn in the bar, not the source's answer. The column must exist, as the
        // index is not checked.
        return menu->titles()[static_cast<std::size_t>(column)]->string();
    }
    // Later subviews lie in front of earlier ones, so comparing two positions tells which view
    // covers the other. A view outside the screen gives -1.
    std::ptrdiff_t indexInScreen(const ui::View& view) const {
        const auto& subviews = screen->subviews();
        const auto it =
            std::find_if(subviews.begin(), subviews.end(), [&](const auto& v) { return v.get() == &view; });
        return it == subviews.end() ? -1 : it - subviews.begin();
    }

    // Must stay ahead of window, which is bound to it during initialisation.
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(DOPDropDownMenu, WithoutColumnCountTheBarHasOneColumn) {
    Stage s;
    FakeSource source({Column{plainRows(3), 1}});
    EXPECT_TRUE(s.menu->bottomShadow().isHidden());
    s.menu->setDataSource(&source);
    EXPECT_EQ(s.menu->frame(), ui::Rect(0, kBarY, 375, kBarHeight));
    EXPECT_EQ(s.menu->numOfMenu(), 1);
    ASSERT_EQ(s.menu->titles().size(), 1u);
    EXPECT_EQ(s.menu->indicators().size(), 1u);
    EXPECT_EQ(s.menu->bgLayers().size(), 1u);
    EXPECT_EQ(s.title(0), "行1");
    // The title is centred at 375 / 2 and 44 / 2; the triangle's centre is 20 points in from the
    // right edge, 375 - 20 = 355.
    EXPECT_EQ(s.menu->titles()[0]->position(), ui::Point(187.5, 22));
    EXPECT_EQ(s.menu->indicators()[0]->position(), ui::Point(355, 22));
    EXPECT_EQ(s.menu->bgLayers()[0]->bounds(), ui::Rect(0, 0, 375, 43));
    EXPECT_FALSE(s.menu->bottomShadow().isHidden());
    // The half-point shadow line closes the bar at its bottom, 44 - 0.5 = 43.5. It stays hidden
    // until a source is set.
    EXPECT_EQ(s.menu->bottomShadow().frame(), ui::Rect(0, 43.5, 375, 0.5));
    // -1 stands for no column opened yet.
    EXPECT_EQ(s.menu->currentSelectedMenudIndex(), -1);
    EXPECT_FALSE(s.menu->isShow());
}

TEST(DOPDropDownMenu, ColumnsShareTheBarAndShowTheirDefaults) {
    Stage s;
    ColumnsSource source(shopFilters());
    source.columns[2].defaultRow = 2;
    s.menu->setDataSource(&source);
    ASSERT_EQ(s.menu->numOfMenu(), 3);
    EXPECT_EQ(s.title(0), "全部分类");
    EXPECT_EQ(s.title(2), "销量最高");
    for (std::size_t i = 0; i < 3; ++i) {
        const double column = static_cast<double>(i);
        // With columns 125 wide, the titles are centred at 62.5, 187.5 and 312.5, and the
        // triangles below at 105, 230 and 355.
        EXPECT_EQ(s.menu->titles()[i]->position(), ui::Point(62.5 * (2 * column + 1), 22)) << i;
        EXPECT_EQ(s.menu->indicators()[i]->position(), ui::Point(125 * (column + 1) - 20, 22)) << i;
        EXPECT_EQ(s.menu->bgLayers()[i]->bounds(), ui::Rect(0, 0, 125, 43)) << i;
        EXPECT_EQ(s.menu->indicators()[i]->fillColor(), ui::Color::rgb255(170, 170, 170)) << i;
        EXPECT_EQ(s.menu->titles()[i]->foregroundColor(), ui::Color::rgb255(73, 77, 80)) << i;
    }
    // The triangle's bounds hold the stroked outline of its 8 x 5 path.
    const ui::Rect triangle = s.menu->indicators()[0]->bounds();
    EXPECT_LT(triangle.minX(), 0);
    EXPECT_GT(triangle.maxX(), 8);
    EXPECT_GT(triangle.maxY(), 5);
    // Two separators between three columns: layers beyond backgrounds, titles and triangles.
    std::size_t shapes = 0;
    for (const auto& sublayer : s.menu->layer().sublayers()) {
        if (dynamic_cast<ui::ShapeLayer*>(sublayer.get()) != nullptr) ++shapes;
    }
    // Three triangles and two separators. Backgrounds and titles are other kinds of layer, so the
    // cast leaves them out.
    EXPECT_EQ(shapes, 3u + 2u);
}

TEST(DOPDropDownMenu, DefaultTitleOfARowWithItemsIsItsDefaultItemWhenRowsAreNoChoice) {
    struct Case {
        bool rowsAreChoices;
        std::int64_t defaultItem;
        std::string title;
    };
    // Row 1 has three items. With rows no choice, item 2 gives the title 小吃快餐; with rows as
    // choices the row's own title 美食 wins. Item 9 does not exist, so the title falls back to the
    // row, and the zero bad questions show that the menu compared it with the item count before
    // asking.
    for (const Case& c : {Case{false, 2, "小吃快餐"}, Case{true, 2, "美食"}, Case{false, 9, "美食"}}) {
        Stage s;
        ColumnsSource source(shopFilters());
        source.columns[0].defaultRow = 1;
        source.defaultItem = c.defaultItem;
        // Set ahead of the source, because the title is made when the source arrives.
        s.menu->setIsClickHaveItemValid(c.rowsAreChoices);
        s.menu->setDataSource(&source);
        EXPECT_EQ(s.title(0), c.title) << c.rowsAreChoices << " " << c.defaultItem;
        EXPECT_EQ(source.badAsks, 0);
    }
}

TEST(DOPDropDownMenu, LongTitlesAreCutToTheColumnLessRoomForTheTriangle) {
    Stage s;
    ColumnsSource source(shopFilters());
    source.columns[1].rows[0].title = "送货上门和到店自提都可以的商家";
    s.menu->setDataSource(&source);
    // A column is 375 / 3 = 125 wide, and 25 of that is kept free for the triangle.
    EXPECT_EQ(s.menu->titles()[1]->bounds().width(), 125 - 25);
    EXPECT_EQ(s.menu->titles()[1]->truncationMode(), ui::TextLayer::Truncation::End);
    // No font size is set in this test, so the short title is measured at the menu's own size, 14,
    // and takes just its natural width.
    const double shortWidth = ui::Font::system(14).boundingSize("全部分类", 280).width;
    EXPECT_DOUBLE_EQ(s.menu->titles()[0]->bounds().width(), shortWidth);
}

TEST(DOPDropDownMenu, SettingTheSameSourceAgainKeepsTheBar) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.menu->setDataSource(&source);
    // A copy of the list of layers, not of their texts. Comparing it later compares the pointers,
    // so equality means the very same layers were kept.
    const auto titles = s.menu->titles();
    const auto sublayers = s.menu->layer().sublayers().size();
    s.menu->setDataSource(&source);
    EXPECT_EQ(s.menu->titles(), titles);
    EXPECT_EQ(s.menu->layer().sublayers().size(), sublayers);

    // Another source builds the bar anew, in place of the old columns.
    ColumnsSource other({Column{plainRows(2, "甲")}, Column{plainRows(2, "乙")}});
    s.menu->setDataSource(&other);
    EXPECT_EQ(s.menu->numOfMenu(), 2);
    EXPECT_EQ(s.title(1), "乙0");
    // A column's background, title, triangle, separator and the layer of the view read as its button.
    EXPECT_EQ(s.menu->layer().sublayers().size(), sublayers - 5);
}

TEST(DOPDropDownMenu, ABarWithoutColumnsIgnoresTaps) {
    // A negative count is treated like 0: the bar reports no columns instead of passing the number
    // on.
    for (std::int64_t columns : {0, -2}) {
        Stage s;
        ColumnsSource source(shopFilters());
        source.answeredColumns = columns;
        s.menu->setDelegate(&s.delegate);
        s.menu->setDataSource(&source);
        EXPECT_EQ(s.menu->numOfMenu(), 0);
        EXPECT_TRUE(s.menu->titles().empty());
        // Called directly with a point in the menu's own coordinates, since tapColumn would divide
        // by the column count, which is 0 here.
        s.menu->menuTapped({100, 20});
        s.settle();
        EXPECT_FALSE(s.menu->isShow());
        EXPECT_FALSE(s.inScreen(s.menu->backGroundView()));
        s.menu->selectDefalutIndexPath();
        EXPECT_TRUE(s.delegate.reports.empty());
    }
}

TEST(DOPDropDownMenu, TapsWithoutASourceDoNothing) {
    Stage s;
    ASSERT_TRUE(host::TestDriver::tapAt(s.window, {100, kBarY + 22}));
    s.settle();
    EXPECT_FALSE(s.menu->isShow());
    EXPECT_FALSE(s.inScreen(s.menu->leftTableView()));
}

TEST(DOPDropDownMenu, OpenHeightFollowsTheRows) {
    struct Case {
        int rows;
        double height;
    };
    // The height is 43 per row plus 21, so 0 rows give 21 and 7 give 322. From 8 rows on, which
    // would need 365, it is fixed at 320. The switch goes by the number of rows and not by the
    // height, which is why 7 rows may stand taller than 20.
    for (const Case& c : {Case{0, 21}, Case{1, 64}, Case{7, 322}, Case{8, 320}, Case{20, 320}}) {
        Stage s;
        FakeSource source({Column{plainRows(c.rows)}});
        s.menu->setDataSource(&source);
        s.tapColumn(0);
        EXPECT_TRUE(s.menu->isShow());
        EXPECT_EQ(s.menu->leftTableView().frame(), ui::Rect(0, kListY, 375, c.height)) << c.rows;
        EXPECT_TRUE(s.inScreen(s.menu->leftTableView()));
        EXPECT_FALSE(s.inScreen(s.menu->rightTableView())) << "a column without items shows one list";
        EXPECT_EQ(s.menu->leftTableView().rowHeight(), 43);
    }
}

TEST(DOPDropDownMenu, AColumnWithItemsOpensBothListsAtTheSameHeight) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(0);
    // Row 0 (chosen so far) has no items: the rows take the bar's width and the items wait beyond it.
    EXPECT_EQ(s.menu->leftTableView().frame(), ui::Rect(0, kListY, 375, 4 * 43 + 21));
    ASSERT_TRUE(s.inScreen(s.menu->rightTableView()));
    EXPECT_EQ(s.menu->rightTableView().frame().x(), 375);
    EXPECT_EQ(s.menu->rightTableView().frame().height(), 4 * 43 + 21);
    EXPECT_EQ(s.menu->rightTableView().backgroundColor(), ui::Color::white());

    // A row with items shows them beside the rows, and the menu stays open.
    s.tapCell(s.menu->leftTableView(), 1);
    EXPECT_TRUE(s.menu->isShow());
    // Half of 375 is 187.5, but a split made by tapping a row lands on the whole number 188.
    // Opening the column afresh, as below, uses the exact half.
    EXPECT_EQ(s.menu->leftTableView().frame().width(), 188);
    EXPECT_EQ(s.menu->rightTableView().frame().x(), 188);
    EXPECT_EQ(s.menu->rightTableView().backgroundColor(), ui::Color::rgb255(247, 247, 240));
    EXPECT_EQ(s.menu->rightTableView().numberOfRows(0), 3);

    // Closed and opened again, the column remembers the row and opens split in halves.
    s.tapColumn(0);
    EXPECT_FALSE(s.menu->isShow());
    s.tapColumn(0);
    EXPECT_EQ(s.menu->leftTableView().frame(), ui::Rect(0, kListY, 187.5, 4 * 43 + 21));
    EXPECT_EQ(s.menu->rightTableView().frame(), ui::Rect(187.5, kListY, 187.5, 4 * 43 + 21));
}

TEST(DOPDropDownMenu, TappingAnotherColumnSwitchesTappingTheOpenOneCloses) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(1);
    EXPECT_TRUE(s.menu->isShow());
    EXPECT_EQ(s.menu->currentSelectedMenudIndex(), 1);
    EXPECT_EQ(s.menu->backGroundView().backgroundColor(), ui::Color(0, 0, 0, 0.3));
    // Back to front: dimming, bar, lists.
    EXPECT_LT(s.indexInScreen(s.menu->backGroundView()), s.indexInScreen(*s.menu));
    EXPECT_LT(s.indexInScreen(*s.menu), s.indexInScreen(s.menu->leftTableView()));
    EXPECT_EQ(s.menu->indicators()[1]->fillColor(), ui::Color::rgb255(255, 205, 0));
    // A half turn has the cosine -1 and the sine 0, so the triangle points the other way. The
    // tolerance allows for the rounding of pi.
    EXPECT_NEAR(s.menu->indicators()[1]->transform().b, 0, 1e-9);
    EXPECT_NEAR(s.menu->indicators()[1]->transform().a, -1, 1e-9);
    EXPECT_EQ(s.menu->leftTableView().numberOfRows(0), 3);

    s.tapColumn(2);
    EXPECT_TRUE(s.menu->isShow());
    EXPECT_EQ(s.menu->currentSelectedMenudIndex(), 2);
    // Switching columns keeps the dimming up; it is not taken away as on closing.
    EXPECT_TRUE(s.inScreen(s.menu->backGroundView()));
    EXPECT_EQ(s.menu->backGroundView().backgroundColor(), ui::Color(0, 0, 0, 0.3));
    EXPECT_EQ(s.menu->leftTableView().numberOfRows(0), 4);
    EXPECT_EQ(s.menu->indicators()[1]->fillColor(), ui::Color::rgb255(170, 170, 170));
    EXPECT_NEAR(s.menu->indicators()[1]->transform().a, 1, 1e-9);
    EXPECT_EQ(s.menu->indicators()[2]->fillColor(), ui::Color::rgb255(255, 205, 0));

    s.tapColumn(2);
    EXPECT_FALSE(s.menu->isShow());
    // The index keeps the last opened column after closing, so isShow is what tells whether a list
    // is open.
    EXPECT_EQ(s.menu->currentSelectedMenudIndex(), 2);
    EXPECT_FALSE(s.inScreen(s.menu->backGroundView()));
    EXPECT_FALSE(s.inScreen(s.menu->leftTableView()));
    EXPECT_EQ(s.menu->indicators()[2]->fillColor(), ui::Color::rgb255(170, 170, 170));
    EXPECT_TRUE(s.delegate.reports.empty());
}

// Each column is a button to the keys and to a screen reader, read by its title as it is now; Return on one
// opens it as a tap at its middle does, and Escape closes it.
TEST(DOPDropDownMenu, EachColumnIsAButtonReadByItsTitleThatTheKeysPress) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.settle();
    const auto& columns = s.menu->columnViews();
    ASSERT_EQ(columns.size(), 3u);
    for (std::int64_t column = 0; column < 3; ++column) {
        const ui::View& view = *columns[static_cast<std::size_t>(column)];
        EXPECT_EQ(host::ViewRoles::kind(view), host::AccessKind::Button);
        EXPECT_EQ(host::ViewRoles::name(view), s.title(column));
        EXPECT_TRUE(host::ViewTree::isObject(view));
    }
    // The bar that draws them is no button of its own.
    EXPECT_EQ(host::ViewRoles::kind(*s.menu), host::AccessKind::None);
    ASSERT_TRUE(host::KeyFocus::reach(*columns[2]));
    ASSERT_TRUE(host::TestDriver::pressKey(host::TestDriver::DesktopKey::Return));
    s.settle();
    EXPECT_TRUE(s.menu->isShow());
    EXPECT_EQ(s.menu->currentSelectedMenudIndex(), 2);
    // This choice makes the one report that the Escape checks below still expect to find alone.
    s.tapCell(s.menu->leftTableView(), 1);
    // The name follows the title, so a screen reader hears the new choice and not the text from
    // when the bar was built.
    EXPECT_EQ(host::ViewRoles::name(*columns[2]), "距离最近");

    // Escape closes it, from the column or from a row of its list.
    for (const bool fromRow : {false, true}) {
        SCOPED_TRACE(fromRow ? "from a row" : "from the column");
        ASSERT_TRUE(host::KeyFocus::reach(*columns[1]));
        ASSERT_TRUE(host::TestDriver::pressKey(host::TestDriver::DesktopKey::Return));
        s.settle();
        ASSERT_TRUE(s.menu->isShow());
        if (fromRow) {
            auto row = s.menu->leftTableView().cellForRow(ui::IndexPath(0, 0));
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(host::KeyFocus::reach(*row));
        }
        EXPECT_TRUE(host::TestDriver::pressKey(host::TestDriver::DesktopKey::Escape));
        s.settle();
        EXPECT_FALSE(s.menu->isShow());
        // Still the report from the choice made before the loop: closing by Escape must add none.
        EXPECT_TRUE(s.delegate.reports.size() == 1u) << "Escape chose nothing";
    }
}

TEST(DOPDropDownMenu, TappingTheDimmedScreenCloses) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(2);
    // Column 2 has four rows, so its list ends at 108 + 4 * 43 + 21 = 301. A tap at 620 is well
    // below it and meets the dimming.
    ASSERT_TRUE(host::TestDriver::tapAt(s.window, {187, 620}));
    s.settle();
    EXPECT_FALSE(s.menu->isShow());
    EXPECT_FALSE(s.inScreen(s.menu->backGroundView()));
    EXPECT_FALSE(s.inScreen(s.menu->leftTableView()));
    EXPECT_EQ(s.title(2), "默认排序");
    EXPECT_TRUE(s.delegate.reports.empty());
}

TEST(DOPDropDownMenu, ReopeningWhileClosingKeepsTheDimmingAndTheList) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(1);
    // Calls menuTapped instead of tapColumn, which would settle and let the closing finish. The
    // point lies in column 1, between 125 and 250.
    s.menu->menuTapped({187, 22});
    // Only 0.05 seconds in, the closing is still running when the menu is opened again. Its end
    // must then not remove the list and dimming, which are wanted once more.
    advance(0.05);
    s.menu->menuTapped({187, 22});
    s.settle();
    EXPECT_TRUE(s.menu->isShow());
    EXPECT_TRUE(s.inScreen(s.menu->backGroundView()));
    EXPECT_TRUE(s.inScreen(s.menu->leftTableView()));
    EXPECT_EQ(s.menu->leftTableView().frame().height(), 3 * 43 + 21);
}

TEST(DOPDropDownMenu, OpenTitleTakesTheSelectedColourTheTriangleStaysYellow) {
    Stage s;
    ColumnsSource source(shopFilters());
    // A colour unlike the normal text colour and the triangle's yellow, so that the checks can
    // tell the three apart.
    s.menu->setTextSelectedColor(ui::Color::rgb255(0, 128, 255));
    s.menu->setDataSource(&source);
    s.tapColumn(0);
    EXPECT_EQ(s.menu->titles()[0]->foregroundColor(), ui::Color::rgb255(0, 128, 255));
    EXPECT_EQ(s.menu->indicators()[0]->fillColor(), ui::Color::rgb255(255, 205, 0));
    s.tapColumn(0);
    EXPECT_EQ(s.menu->titles()[0]->foregroundColor(), ui::Color::rgb255(73, 77, 80));
}

TEST(DOPDropDownMenu, ARowWithoutItemsClosesAndReportsTheRow) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(2);
    s.tapCell(s.menu->leftTableView(), 1);
    EXPECT_FALSE(s.menu->isShow());
    ASSERT_EQ(s.delegate.reports.size(), 1u);
    // Column 2, row 1, and -1 because no item was involved.
    EXPECT_EQ(s.delegate.reports[0], DOPIndexPath(2, 1, -1));
    EXPECT_EQ(s.title(2), "距离最近");
    EXPECT_EQ(s.menu->currentSelectedMenudRow(2), 1);
    EXPECT_EQ(s.menu->currentSelectedMenudRow(0), 0);
    EXPECT_FALSE(s.inScreen(s.menu->leftTableView()));
    // After closing, the lists return to their unsplit places: the rows at full width and the
    // items beyond the right edge.
    EXPECT_EQ(s.menu->leftTableView().frame().width(), 375);
    EXPECT_EQ(s.menu->rightTableView().frame().x(), 375);
}

TEST(DOPDropDownMenu, ARowWithItemsStaysOpenAndAnItemReportsRowAndItem) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(0);
    s.tapCell(s.menu->leftTableView(), 2);
    EXPECT_TRUE(s.menu->isShow());
    // With rows no choice, tapping one tells the delegate nothing; the report waits for an item.
    EXPECT_TRUE(s.delegate.reports.empty());
    EXPECT_EQ(s.title(0), "全部分类") << "a row that is no choice leaves the title";
    ASSERT_EQ(s.menu->rightTableView().numberOfRows(0), 2);
    auto item = s.menu->rightTableView().cellForRow(ui::IndexPath(0, 1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->textLabel().text(), "便利店");

    s.tapCell(s.menu->rightTableView(), 1);
    EXPECT_FALSE(s.menu->isShow());
    ASSERT_EQ(s.delegate.reports.size(), 1u);
    // The path joins both taps: row 2 from the first list and item 1 from the second.
    EXPECT_EQ(s.delegate.reports[0], DOPIndexPath(0, 2, 1));
    EXPECT_EQ(s.title(0), "便利店");
    EXPECT_FALSE(s.inScreen(s.menu->rightTableView()));
    EXPECT_FALSE(s.inScreen(s.menu->backGroundView()));
    EXPECT_EQ(source.badAsks, 0);
}

TEST(DOPDropDownMenu, ARowWithItemsThatIsAChoiceReportsItselfAndStaysOpen) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.menu->setDelegate(&s.delegate);
    s.menu->setDataSource(&source);
    // Without a call to setIsClickHaveItemValid rows count as choices, so the tap below reports
    // and retitles at once, while the menu stays open for an item to follow.
    s.tapColumn(0);
    s.tapCell(s.menu->leftTableView(), 1);
    EXPECT_TRUE(s.menu->isShow());
    ASSERT_EQ(s.delegate.reports.size(), 1u);
    EXPECT_EQ(s.delegate.reports[0], DOPIndexPath(0, 1, -1));
    EXPECT_EQ(s.title(0), "美食");
    // No selected colour was set, so the open title shows the menu's own default, the same yellow
    // as the triangle.
    EXPECT_EQ(s.menu->titles()[0]->foregroundColor(), ui::Color::rgb255(255, 205, 0));
}

TEST(DOPDropDownMenu, RowCellsMarkTheCurrentChoiceAndRowsWithItems) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(0);
    auto& rows = s.menu->leftTableView();
    auto current = rows.cellForRow(ui::IndexPath(0, 0));
    auto withItems = rows.cellForRow(ui::IndexPath(0, 1));
    auto plain = rows.cellForRow(ui::IndexPath(0, 3));
    ASSERT_TRUE(current && withItems && plain);
    EXPECT_EQ(current->accessoryType(), ui::TableViewCell::AccessoryType::Checkmark);
    EXPECT_EQ(plain->accessoryType(), ui::TableViewCell::AccessoryType::None);
    EXPECT_EQ(plain->accessoryView(), nullptr);
    auto* arrow = dynamic_cast<ui::ImageView*>(withItems->accessoryView().get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->image(), ui::Image::named("icon_chose_arrow_nor"));
    EXPECT_EQ(arrow->highlightedImage(), ui::Image::named("icon_chose_arrow_sel"));
    // Two images that both failed to load could compare equal above, so the picture is also
    // required to have content.
    EXPECT_FALSE(arrow->image().isEmpty());
    EXPECT_EQ(current->textLabel().font(), ui::Font::system(13));
    EXPECT_EQ(current->textLabel().textColor(), ui::Color::rgb255(73, 77, 80));
    EXPECT_EQ(current->textLabel().highlightedTextColor(), ui::Color::rgb255(255, 205, 0));
    EXPECT_NE(dynamic_cast<DOPBackgroundCellView*>(current->selectedBackgroundView().get()), nullptr);
    EXPECT_EQ(current->reuseIdentifier(), "DropDownMenuCell");

    // A chosen row with items is highlighted with its arrow; its items sit on the house background.
    s.tapCell(rows, 1);
    // The cell and its arrow were fetched before the tap. The checks hold because the tap updates
    // that same cell and does not replace it with a new one.
    EXPECT_TRUE(withItems->isSelected());
    EXPECT_TRUE(arrow->isHighlighted());
    auto item = s.menu->rightTableView().cellForRow(ui::IndexPath(0, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->backgroundColor(), ui::Color::rgb255(247, 247, 240));
}

TEST(DOPDropDownMenu, TheCurrentItemIsSelectedWhenItsListOpens) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(0);
    s.tapCell(s.menu->leftTableView(), 1);
    s.tapCell(s.menu->rightTableView(), 2);
    ASSERT_EQ(s.title(0), "小吃快餐");
    s.tapColumn(0);
    // Opening marks the remembered choice in both lists, so the row and its item are selected
    // again without a tap.
    EXPECT_EQ(s.menu->leftTableView().indexPathForSelectedRow(), ui::IndexPath(0, 1));
    EXPECT_EQ(s.menu->rightTableView().indexPathForSelectedRow(), ui::IndexPath(0, 2));
}

// One pair of lists serves all columns, so the chosen row has to be kept per column; a single
// shared row number would bring up another column's items.
TEST(DOPDropDownMenu, EachColumnKeepsItsOwnChosenRow) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    // Row 1 of the sort column...
    s.tapColumn(2);
    s.tapCell(s.menu->leftTableView(), 1);
    // ...does not bring up the items of row 1 (美食) in the category column, where nothing was chosen yet.
    s.tapColumn(0);
    EXPECT_EQ(s.menu->rightTableView().numberOfRows(0), 0);
    EXPECT_EQ(s.menu->leftTableView().frame().width(), 375);
    s.tapCell(s.menu->leftTableView(), 2);
    s.tapCell(s.menu->rightTableView(), 0);
    ASSERT_EQ(s.delegate.reports.back(), DOPIndexPath(0, 2, 0));
    s.tapColumn(1);
    s.tapCell(s.menu->leftTableView(), 1);
    // Back in the category column: the items of the row chosen there (超市), not of row 1.
    s.tapColumn(0);
    EXPECT_EQ(s.menu->currentSelectedMenudRow(0), 2);
    EXPECT_EQ(s.menu->currentSelectedMenudRow(1), 1);
    EXPECT_EQ(s.menu->currentSelectedMenudRow(2), 1);
    ASSERT_EQ(s.menu->rightTableView().numberOfRows(0), 2);
    auto item = s.menu->rightTableView().cellForRow(ui::IndexPath(0, 0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->textLabel().text(), "全部超市");
    // An item chosen now belongs to that row.
    s.tapCell(s.menu->rightTableView(), 1);
    EXPECT_EQ(s.delegate.reports.back(), DOPIndexPath(0, 2, 1));
    EXPECT_EQ(source.badAsks, 0);
}

TEST(DOPDropDownMenu, NoQuestionAboutARowTheColumnDoesNotHave) {
    Stage s;
    ColumnsSource source(shopFilters());
    // Added before the source is set, because the menu lays out its columns at that moment.
    source.columns.push_back(Column{{}, 0});  // a column without rows
    s.useShopListLook(source);
    EXPECT_EQ(s.title(3), "");
    s.tapColumn(0);
    s.tapCell(s.menu->leftTableView(), 2);
    s.tapCell(s.menu->rightTableView(), 1);
    s.tapColumn(2);
    s.tapCell(s.menu->leftTableView(), 3);
    s.tapColumn(3);
    // No rows leave just the extra 21 points, 0 * 43 + 21.
    EXPECT_EQ(s.menu->leftTableView().frame().height(), 21);
    s.tapColumn(3);
    // The categories shrink below the row chosen there.
    source.columns[0].rows.resize(2);
    s.tapColumn(0);
    EXPECT_EQ(s.menu->rightTableView().numberOfRows(0), 0);
    s.tapColumn(0);
    EXPECT_EQ(source.badAsks, 0);
}

TEST(DOPDropDownMenu, DefaultChoiceReportsTheFirstColumnOnly) {
    struct Case {
        const char* name;
        bool rowsAreChoices;
        std::int64_t defaultRow;
        bool emptyFirstColumn;
        std::vector<DOPIndexPath> reports;
    };
    const std::vector<Case> cases{
        {"row without items", false, 3, false, {DOPIndexPath(0, 3, -1)}},
        {"row with items, rows no choice", false, 1, false, {DOPIndexPath(0, 1, 2)}},
        {"row with items, rows are choices", true, 1, false, {DOPIndexPath(0, 1, -1)}},
        {"no rows", false, 0, true, {}},
    };
    for (const Case& c : cases) {
        Stage s;
        ColumnsSource source(shopFilters());
        source.columns[0].defaultRow = c.defaultRow;
        // The third column gets a default too, so a report for it would show up in the comparison
        // as one path too many.
        source.columns[2].defaultRow = 1;
        source.defaultItem = 2;
        if (c.emptyFirstColumn) source.columns[0].rows.clear();
        s.menu->setIsClickHaveItemValid(c.rowsAreChoices);
        s.menu->setDelegate(&s.delegate);
        s.menu->setDataSource(&source);
        // The default title is already in the bar once the source is set, so reporting the default
        // choice must leave it as it is.
        const std::string before = s.title(0);
        s.menu->selectDefalutIndexPath();
        EXPECT_EQ(s.delegate.reports, c.reports) << c.name;
        EXPECT_EQ(s.title(0), before) << c.name;
        EXPECT_FALSE(s.menu->isShow()) << c.name;
        // Reporting is not choosing: even when the default report names row 3, the column's
        // remembered row stays 0.
        EXPECT_EQ(s.menu->currentSelectedMenudRow(0), 0) << c.name;
        EXPECT_EQ(source.badAsks, 0) << c.name;
    }
}

TEST(DOPDropDownMenu, DefaultChoiceNeedsASourceAndADelegate) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.menu->setDelegate(&s.delegate);
    // First a delegate without a source, then a source without a delegate. Both calls must pass
    // quietly.
    s.menu->selectDefalutIndexPath();
    s.menu->setDelegate(nullptr);
    s.menu->setDataSource(&source);
    s.menu->selectDefalutIndexPath();
    EXPECT_TRUE(s.delegate.reports.empty());
}

TEST(DOPDropDownMenu, ChoicesWithoutADelegateStillCloseAndRetitle) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.menu->setDataSource(&source);
    s.tapColumn(1);
    s.tapCell(s.menu->leftTableView(), 2);
    EXPECT_FALSE(s.menu->isShow());
    EXPECT_EQ(s.title(1), "到店自提");
    // A path built without an item asks for the row's title, here row 1, although row 2 is the one
    // chosen.
    EXPECT_EQ(s.menu->titleForRowAtIndexPath(DOPIndexPath(1, 1)), "送货上门");
}

TEST(DOPDropDownMenu, LettingGoOfAnOpenMenuTakesItsDimmingAndListsAlong) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(0);
    s.tapCell(s.menu->leftTableView(), 1);
    // Watches the menu without owning it. The screen's hold and the test's own are let go next, so
    // expiry shows that no list, dimming or animation still keeps the menu alive.
    std::weak_ptr<DOPDropDownMenu> weak = s.menu;
    s.menu->removeFromSuperview();
    s.menu.reset();
    EXPECT_TRUE(weak.expired());
    // The lists and dimming are the screen's subviews, not the menu's, so they do not leave by
    // removing the menu from its superview; they must be taken out when it is destroyed.
    EXPECT_EQ(s.screen->subviews().size(), 0u);
    // Lets whatever the menu left on the run loop come due after the menu is gone. s.menu is null
    // from here on, so the helpers that use it are out of reach.
    advance(1);
}

TEST(DOPBackgroundCellView, DrawsLinesAlongTopAndBottom) {
    auto view = std::make_shared<DOPBackgroundCellView>(ui::Rect(0, 0, 100, 43));
    view->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    const std::string path = core::DataFolder::file("dop_background.png");
    ASSERT_TRUE(host::TestDriver::renderPng(*view, path));
    // Read at scale 2, so 43 points become 86 pixel rows: 0 and 85 are the outermost, where the
    // lines must be, and 40 lies in between and shows the plain background.
    const ui::Image image = ui::Image::fromFile(path, 2);
    ASSERT_EQ(image.pixelHeight(), 86);
    EXPECT_EQ(image.pixel(50, 0).argb(), DOPBackgroundCellView::lineColor().argb());
    EXPECT_EQ(image.pixel(50, 85).argb(), DOPBackgroundCellView::lineColor().argb());
    EXPECT_EQ(image.pixel(50, 40).argb(), ui::Color::rgb255(247, 247, 240).argb());
}

// MARK: - Shots

TEST(Shots, DropDownMenuClosed) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(s.window, "dropdown_menu_closed"));
}

TEST(Shots, DropDownMenuOpen) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(2);
    EXPECT_TRUE(host::Screenshot::writeShot(s.window, "dropdown_menu_open"));
}

TEST(Shots, DropDownMenuItems) {
    Stage s;
    ColumnsSource source(shopFilters());
    s.useShopListLook(source);
    s.tapColumn(0);
    s.tapCell(s.menu->leftTableView(), 1);
    s.tapCell(s.menu->rightTableView(), 1);
    // Choosing an item closed the menu, so the column is opened again to picture both lists with
    // the chosen row and item marked.
    s.tapColumn(0);
    EXPECT_TRUE(host::Screenshot::writeShot(s.window, "dropdown_menu_items"));
}

}  // namespace
