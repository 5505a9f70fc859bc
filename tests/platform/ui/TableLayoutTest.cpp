#include "platform/ui/lists/TableLayout.h"

#include <gtest/gtest.h>

using ui::IndexPath;
using ui::TableLayout;

namespace {

// Table header 30; section 0: header 20, rows 44 x 3, footer 10; section 1: no header, rows 10/30/20,
// footer 5.
TableLayout mixed() {
    TableLayout layout;
    layout.clear(30);
    layout.addUniformSection(20, 3, 44, 10);
    layout.addSection(0, {10, 30, 20}, 5);
    layout.setTableFooterHeight(40);
    return layout;
}

}  // namespace

TEST(TableLayout, PlacesHeadersRowsAndFootersInOrder) {
    const TableLayout layout = mixed();
    EXPECT_DOUBLE_EQ(layout.header(0).y, 30);
    EXPECT_DOUBLE_EQ(layout.row({0, 0}).y, 50);
    EXPECT_DOUBLE_EQ(layout.row({0, 2}).y, 138);
    EXPECT_DOUBLE_EQ(layout.footer(0).y, 182);
    EXPECT_DOUBLE_EQ(layout.section(1).y, 192);
    EXPECT_DOUBLE_EQ(layout.row({1, 1}).y, 202);
    EXPECT_DOUBLE_EQ(layout.row({1, 1}).height, 30);
    EXPECT_DOUBLE_EQ(layout.footer(1).y, 252);
    EXPECT_DOUBLE_EQ(layout.tableFooter().y, 257);
    EXPECT_DOUBLE_EQ(layout.contentHeight(), 297);
}

TEST(TableLayout, FindsRowsByPosition) {
    const TableLayout layout = mixed();
    struct Case {
        double y;
        std::optional<IndexPath> row;
    };
    const Case cases[] = {
        {0, std::nullopt},   // table header
        {40, std::nullopt},  // section header
        {50, IndexPath{0, 0}},    {93.9, IndexPath{0, 0}},  {94, IndexPath{0, 1}},
        {181.9, IndexPath{0, 2}}, {185, std::nullopt},  // footer
        {192, IndexPath{1, 0}},   {231.9, IndexPath{1, 1}}, {232, IndexPath{1, 2}},
        {290, std::nullopt},  // table footer
        {-5, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(layout.rowAt(c.y), c.row) << "y=" << c.y;
}

TEST(TableLayout, RowsInARangeSpanSections) {
    const TableLayout layout = mixed();
    const std::vector<IndexPath> expected{{0, 2}, {1, 0}, {1, 1}};
    EXPECT_EQ(layout.rowsIn(150, 203), expected);
    EXPECT_TRUE(layout.rowsIn(182, 192).empty());  // only the footer of section 0
    EXPECT_TRUE(layout.rowsIn(300, 400).empty());
}

TEST(TableLayout, AMillionRowsAreFoundWithoutWalkingThem) {
    TableLayout layout;
    layout.clear();
    layout.addUniformSection(0, 1'000'000, 50, 0);
    EXPECT_DOUBLE_EQ(layout.contentHeight(), 50'000'000);
    const std::vector<IndexPath> rows = layout.rowsIn(25'000'010, 25'000'110);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.front(), (IndexPath{0, 500'000}));
    EXPECT_EQ(layout.rowAt(49'999'999), (IndexPath{0, 999'999}));
}

TEST(TableLayout, EmptySectionsHoldNoRows) {
    TableLayout layout;
    layout.clear();
    layout.addUniformSection(10, 0, 44, 10);
    layout.addUniformSection(10, 1, 44, 0);
    EXPECT_DOUBLE_EQ(layout.row({1, 0}).y, 30);
    EXPECT_EQ(layout.rowAt(5), std::nullopt);
    EXPECT_EQ(layout.rowsIn(0, 100), (std::vector<IndexPath>{{1, 0}}));
    EXPECT_FALSE(layout.contains({0, 0}));
}
