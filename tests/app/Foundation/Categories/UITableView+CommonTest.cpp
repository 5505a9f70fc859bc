/*
 * Checks the decorations drawn behind table cells, single separator lines and the tappable section
 * header. A small data source supplies row counts, from which the helpers work out whether a row
 * is first, middle, last or alone in its section. The decorated cell's background view is then
 * opened up and its shape, fill and line layers are compared with exact frames. A final test runs
 * the same helpers inside a live table, decorating each cell just before it is displayed, and
 * writes a screenshot.
 */
#include "app/Foundation/Categories/UITableView+Common.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/drawing/ShapeLayer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

constexpr double kPixel = 0.5;  // one physical pixel at 2 pixels per point

// Sections of the given row counts.
class Sections : public ui::TableViewDataSource {
  public:
    explicit Sections(std::vector<std::int64_t> rows) : rows_(std::move(rows)) {}
    std::int64_t numberOfSections(ui::TableView&) override { return static_cast<std::int64_t>(rows_.size()); }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override {
        // The index is not checked, so a section must be below numberOfSections.
        return rows_[static_cast<std::size_t>(section)];
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        return table.dequeueReusableCell("cell", path);
    }

  private:
    std::vector<std::int64_t> rows_;
};

// A table of one row, three rows and two rows, with a recognisable separator colour.
struct Table {
    // Declared before the table so that it is destroyed after it: the table is given a plain
    // pointer to this member. For the same reason a Table should not be copied or moved.
    Sections sections{{1, 3, 2}};
    std::shared_ptr<ui::TableView> table = std::make_shared<ui::TableView>(ui::Rect(0, 0, 320, 400));
    Table() {
        table->setSeparatorColor(ui::Color::rgb255(10, 20, 30));
        table->setDataSource(&sections);
    }
    static std::shared_ptr<ui::TableViewCell> cell(const ui::Color& background = ui::Color::white()) {
        auto cell = std::make_shared<ui::TableViewCell>();
        // The cell is 300 wide while the table is 320, so the expected frames show that
        // decorations are measured from the cell.
        cell->setFrame(ui::Rect(0, 0, 300, 44));
        cell->setBackgroundColor(background);
        return cell;
    }
};

// Digs out the shape that a decoration places as the first sublayer of the cell's background view.
// The reference is good only while that background view lives. EXPECT is used because gtest's
// ASSERT macros work only in functions returning void.
ui::ShapeLayer& shapeOf(const ui::TableViewCell& cell) {
    const auto& background = cell.backgroundView();
    EXPECT_NE(background, nullptr);
    EXPECT_EQ(background->frame(), cell.bounds());
    const auto& layers = background->layer().sublayers();
    EXPECT_FALSE(layers.empty());
    auto* shape = dynamic_cast<ui::ShapeLayer*>(layers.front().get());
    EXPECT_NE(shape, nullptr);
    return *shape;
}

struct Line {
    ui::Rect frame;
    ui::Color color;
    // Comparison is exact, which the half-point positions such as 43.5 allow because they have
    // exact binary values.
    bool operator==(const Line&) const = default;
};

// Lines keep their sublayer order, so expected lists must name the top line before the bottom one.
std::vector<Line> linesOf(const ui::ShapeLayer& shape) {
    std::vector<Line> lines;
    for (const auto& sublayer : shape.sublayers())
        lines.push_back({sublayer->frame(), sublayer->backgroundColor()});
    return lines;
}

std::ostream& operator<<(std::ostream& out, const Line& line) {
    // The stream stays in hexadecimal once switched, so it is set back to decimal for whatever is
    // printed next.
    return out << "(" << line.frame.x() << ", " << line.frame.y() << ", " << line.frame.width() << " x "
               << line.frame.height() << " #" << std::hex << line.color.argb() << std::dec << ")";
}

TEST(UITableViewCommon, RoundedGroupShapesByRowPosition) {
    struct Case {
        const char* name;
        ui::IndexPath path;
        bool topRounded;
        bool bottomRounded;
        bool line;
    };
    // With sections of 1, 3 and 2 rows the paths cover every position. Only the first row rounds
    // its top, only the last rounds its bottom, a lone row does both, and a line is drawn under
    // each row that has another below it.
    const std::vector<Case> cases{
        {"single", {0, 0}, true, true, false},       {"first", {1, 0}, true, false, true},
        {"middle", {1, 1}, false, false, true},      {"last", {1, 2}, false, true, false},
        {"first of two", {2, 0}, true, false, true}, {"last of two", {2, 1}, false, true, false},
    };
    const ui::Color separator = ui::Color::rgb255(10, 20, 30);
    for (const Case& c : cases) {
        Table t;
        auto cell = Table::cell(ui::Color::rgb255(250, 240, 230));
        addRadiusforCell(*t.table, *cell, c.path);
        // The colour moves from the cell to the shape. If the cell kept it, its square background
        // would fill the rounded corners again.
        EXPECT_TRUE(cell->backgroundColor().isClear()) << c.name;
        ui::ShapeLayer& shape = shapeOf(*cell);
        EXPECT_EQ(shape.fillColor(), ui::Color::rgb255(250, 240, 230)) << c.name;
        ASSERT_TRUE(shape.path().has_value()) << c.name;
        const ui::BezierPath& path = *shape.path();
        EXPECT_EQ(path.bounds(), ui::Rect(0, 0, 300, 44)) << c.name;
        // A rounded corner leaves its very tip outside the shape; a square one keeps it.
        EXPECT_EQ(path.contains({0.5, 0.5}), !c.topRounded) << c.name;
        EXPECT_EQ(path.contains({299.5, 0.5}), !c.topRounded) << c.name;
        EXPECT_EQ(path.contains({0.5, 43.5}), !c.bottomRounded) << c.name;
        EXPECT_EQ(path.contains({299.5, 43.5}), !c.bottomRounded) << c.name;
        // Together with the corner tips this brackets the radius: a circular corner leaves out
        // (0.5, 0.5) only above about 1.7 points and would leave out (5, 5) above about 17.
        EXPECT_TRUE(path.contains({5, 5}) && path.contains({295, 39})) << c.name;
        const std::vector<Line> expected =
            c.line ? std::vector<Line>{{ui::Rect(2, 44 - kPixel, 298, kPixel), separator}}
                   : std::vector<Line>{};
        EXPECT_EQ(linesOf(shape), expected) << c.name;
    }
}

TEST(UITableViewCommon, PlainLinesByRowPosition) {
    const ui::Color full = ui::Color::rgb255(10, 20, 30);
    const ui::Color inner = ui::Color::rgb255(221, 221, 221);
    const Line top{ui::Rect(0, 0, 300, kPixel), full};
    const Line bottom{ui::Rect(0, 44 - kPixel, 300, kPixel), full};
    // The inner line starts at the inset of 15 and runs to the right edge: 300 - 15 = 285 wide, at
    // y = 44 - 0.5 = 43.5.
    const Line innerBottom{ui::Rect(15, 44 - kPixel, 285, kPixel), inner};
    struct Case {
        const char* name;
        ui::IndexPath path;
        bool sectionLines;
        std::vector<Line> lines;
    };
    // Section edges get full-width lines in the table's separator colour, and rows within a
    // section get the inset grey line. Turning section lines off removes only the former, so a
    // last or single row is left with none.
    const std::vector<Case> cases{
        {"single", {0, 0}, true, {top, bottom}},
        {"first", {1, 0}, true, {top, innerBottom}},
        {"middle", {1, 1}, true, {innerBottom}},
        {"last", {1, 2}, true, {bottom}},
        {"single, no section lines", {0, 0}, false, {}},
        {"first, no section lines", {1, 0}, false, {innerBottom}},
        {"middle, no section lines", {1, 1}, false, {innerBottom}},
        {"last, no section lines", {1, 2}, false, {}},
    };
    for (const Case& c : cases) {
        Table t;
        auto cell = Table::cell(ui::Color::rgb255(250, 240, 230));
        addLineforPlainCell(*t.table, *cell, c.path, 15, c.sectionLines);
        ui::ShapeLayer& shape = shapeOf(*cell);
        EXPECT_EQ(linesOf(shape), c.lines) << c.name;
        EXPECT_EQ(shape.fillColor(), ui::Color::rgb255(250, 240, 230)) << c.name;
        EXPECT_EQ(cell->backgroundColor(), ui::Color::rgb255(250, 240, 230)) << "the cell keeps its colour";
        ASSERT_TRUE(shape.path().has_value());
        EXPECT_TRUE(shape.path()->contains({0.5, 0.5})) << "square corners: " << c.name;
    }
    // Without the flag, section lines are drawn.
    Table t;
    auto cell = Table::cell();
    addLineforPlainCell(*t.table, *cell, {0, 0}, 15);
    EXPECT_EQ(linesOf(shapeOf(*cell)), (std::vector<Line>{top, bottom}));
}

TEST(UITableViewCommon, FillFallsBackToTheBackgroundViewThenTranslucentWhite) {
    Table t;
    // The cell's own colour is clear here, so the fill has to come from the next source, the
    // background view already in place. With neither, it is white at 0.8 alpha.
    auto coloured = Table::cell(ui::Color::clear());
    auto backdrop = std::make_shared<ui::View>();
    backdrop->setBackgroundColor(ui::Color::rgb255(200, 100, 50));
    coloured->setBackgroundView(backdrop);
    addLineforPlainCell(*t.table, *coloured, {1, 1}, 15);
    EXPECT_EQ(shapeOf(*coloured).fillColor(), ui::Color::rgb255(200, 100, 50));

    auto bare = Table::cell(ui::Color::clear());
    addRadiusforCell(*t.table, *bare, {1, 1});
    EXPECT_EQ(shapeOf(*bare).fillColor(), ui::Color::white(1.0, 0.8));
}

TEST(UITableViewCommon, DecoratingAgainReplacesTheDecoration) {
    Table t;
    auto cell = Table::cell();
    addLineforPlainCell(*t.table, *cell, {1, 0}, 15);
    const auto first = cell->backgroundView();
    // The first row had two lines (top and inner) and the last row has one. A count of one
    // afterwards shows that nothing is left over, which matters because tables reuse cells at
    // other positions.
    addLineforPlainCell(*t.table, *cell, {1, 2}, 15);
    ASSERT_NE(cell->backgroundView(), first);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(cell->backgroundView()->layer().sublayers().size(), 1u);
    EXPECT_EQ(linesOf(shapeOf(*cell)).size(), 1u);
}

TEST(UITableViewCommon, OneLineFrames) {
    struct Case {
        bool up;
        bool isLong;
        ui::Rect frame;
    };
    // The origin's y of 5 does not reach the result: lines sit at 0 or at 40 - 0.5. The x origin
    // does count, and a short line moves in by 12, giving x = 22 and width 200 - 12 = 188.
    const ui::Rect bounds(10, 5, 200, 40);
    for (const Case& c :
         {Case{true, true, ui::Rect(10, 0, 200, kPixel)}, Case{true, false, ui::Rect(22, 0, 188, kPixel)},
          Case{false, true, ui::Rect(10, 40 - kPixel, 200, kPixel)},
          Case{false, false, ui::Rect(22, 40 - kPixel, 188, kPixel)}}) {
        Table t;
        ui::Layer host;
        auto line = layer(*t.table, host, c.up, c.isLong, ui::Color::red(), bounds, 12);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->frame(), c.frame) << c.up << c.isLong;
        EXPECT_EQ(line->backgroundColor(), ui::Color::red());
        ASSERT_EQ(host.sublayers().size(), 1u);
        // The returned layer is the very one added to the host, so a caller can change it later.
        EXPECT_EQ(host.sublayers()[0], line);
    }
}

TEST(UITableViewCommon, SectionHeaderShowsItsTitleAndRunsItsBlockOnTap) {
    Table t;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    UITapImageView* tapped = nullptr;
    auto header = getHeaderViewWithStr(*t.table, "今日推荐", [&](UITapImageView& view) { tapped = &view; });
    EXPECT_EQ(header->frame(), ui::Rect(0, 0, 375, 48));
    EXPECT_EQ(header->image().pixel(0, 0).argb(), ui::Color::rgb255(229, 229, 229).argb());
    ASSERT_EQ(header->subviews().size(), 1u);
    auto* label = dynamic_cast<ui::Label*>(header->subviews()[0].get());
    ASSERT_NE(label, nullptr);
    // The label is inset 10 on both sides (375 - 20 = 355) and centred vertically: (48 - 20) / 2 =
    // 14.
    EXPECT_EQ(label->frame(), ui::Rect(10, 14, 355, 20));
    EXPECT_EQ(label->text(), "今日推荐");
    EXPECT_EQ(label->textColor(), ui::Color::rgb255(153, 153, 153));
    EXPECT_EQ(label->font(), ui::Font::system(12));
    EXPECT_TRUE(label->backgroundColor().isClear());

    // The header joins the stage's window first so that the tap has a view hierarchy to travel
    // through.
    stage.window().addSubview(header);
    EXPECT_TRUE(host::TestDriver::tap(*header));
    EXPECT_EQ(tapped, header.get());

    // This overload takes a background colour, and a null block is accepted when the header is
    // built.
    auto tinted = getHeaderViewWithStr(*t.table, "热门", ui::Color::rgb255(255, 200, 0), nullptr);
    EXPECT_EQ(tinted->image().pixel(0, 0).argb(), ui::Color::rgb255(255, 200, 0).argb());
}

// MARK: - Shot

// A grouped list with rounded sections and a plain list drawing its own lines, each under a header.
class DecoratedLists : public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    std::int64_t numberOfSections(ui::TableView&) override { return 4; }
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override {
        static constexpr std::int64_t rows[] = {1, 3, 1, 3};
        return rows[section];
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row", path);
        // Set on every call because rounding clears the cell's colour. A reused cell would
        // otherwise arrive clear and take its fill from a fallback.
        cell->setBackgroundColor(ui::Color::white());
        cell->textLabel().setText((path.section < 2 ? "圆角分组 " : "平铺列表 ") +
                                  std::to_string(path.row + 1));
        return cell;
    }
    void willDisplayCell(ui::TableView& table, ui::TableViewCell& cell, const ui::IndexPath& path) override {
        if (path.section < 2) {
            addRadiusforCell(table, cell, path);
        } else {
            addLineforPlainCell(table, cell, path, 15, path.section == 3);
        }
    }
    std::optional<double> heightForHeader(ui::TableView&, std::int64_t) override {
        return kTableHeaderHeight;
    }
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, std::int64_t section) override {
        static const char* titles[] = {"只有一行的分组", "三行的分组", "平铺，无分区线", "平铺，有分区线"};
        return getHeaderViewWithStr(table, titles[section], [](UITapImageView&) {});
    }
};

TEST(Shots, TableDecoration) {
    // Declared first so that it outlives the table, which holds plain pointers to it as data
    // source and delegate.
    DecoratedLists lists;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    window.setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    auto table = std::make_shared<ui::TableView>(ui::Rect(10, 0, 355, 667));
    table->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    // The table's own separators are off so that they do not double the drawn ones. The separator
    // colour is still set because the decorations read it.
    table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table->setSeparatorColor(ui::Color::rgb255(226, 227, 216));
    table->setDataSource(&lists);
    table->setDelegate(&lists);
    window.addSubview(table);
    core::RunLoop::main().advance(0.1);
    window.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(window, "table_decoration"));
}

}  // namespace
