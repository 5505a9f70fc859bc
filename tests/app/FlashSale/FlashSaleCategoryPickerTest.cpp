/*
 * Tests the flash-sale category picker, a list of second-level categories beside a grid of
 * third-level ones that slides over the page. Most tests open it through the fixture, which waits
 * out the slide before handing it over, then tap or read it and compare its selection, rows, grid
 * and reports. The recording delegate and the stage's event log show what the picker told the
 * outside. Time moves only when a test advances the stage, so each check after a tap or hide
 * depends on the advance before it.
 */
#include "app/FlashSale/ZOPFBICategorySelectedView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPFBICategoryCollectionHeadView.h"
#include "app/FlashSale/ZOPFBICategoryTableViewViewCell.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Model/ZOPCategory.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/FlashSale/support/FlashSaleStage.h"

namespace {

using flashsaletest::categoryJson;
using Events = std::vector<std::pair<std::string, std::string>>;

// Distance from the top of the window to the picker's visible part. The tap points further down
// are computed from it.
constexpr double kOrginY = 108;

// Keeps each report as three ids in the order top, second, third, with 0 standing for a missing
// level, so a whole choice can be compared as one vector.
class RecordingPickerDelegate : public ZOPFBICategorySelectedViewDelegate {
  public:
    void selecetCategoryWithTopCategory(const std::shared_ptr<ZOPCategory>& top,
                                        const std::shared_ptr<ZOPCategory>& second,
                                        const std::shared_ptr<ZOPCategory>& third) override {
        reports.push_back({top ? top->id : 0, second ? second->id : 0, third ? third->id : 0});
    }
    std::vector<std::vector<std::int64_t>> reports;
};

// 肉禽蛋奶 with 猪肉 {鲜肉, 排骨} and 蛋奶 {鸡蛋, 牛奶, 酸奶}.
std::shared_ptr<ZOPCategory> meat() {
    return ZOPCategory::sharedFromJSON(categoryJson(
        12, "肉禽蛋奶",
        {categoryJson(121, "猪肉", {categoryJson(1211, "鲜肉"), categoryJson(1212, "排骨")}),
         categoryJson(
             122, "蛋奶",
             {categoryJson(1221, "鸡蛋"), categoryJson(1222, "牛奶"), categoryJson(1223, "酸奶")})}));
}

class CategoryPickerTest : public ::testing::Test {
  protected:
    // Passes the delegate weakly, or as an empty pointer when withDelegate is false. The 0.4
    // seconds outlast the 0.3 second slide, and the layout pass creates the rows and tiles that
    // the tests then look up.
    std::shared_ptr<ZOPFBICategorySelectedView> open(const std::shared_ptr<ZOPCategory>& top,
                                                     const std::shared_ptr<ZOPCategory>& selected,
                                                     bool withDelegate = true) {
        std::weak_ptr<ZOPFBICategorySelectedViewDelegate> weak;
        if (withDelegate) weak = delegate;
        auto picker = ZOPFBICategorySelectedView::showWithOrginY(kOrginY, top, selected, weak);
        s.stage.advance(0.4);
        picker->layoutIfNeeded();
        return picker;
    }
    // One flag per row, in row order. A row whose cell is missing or of another type counts as not
    // chosen instead of crashing the test.
    static std::vector<bool> chosenRows(ZOPFBICategorySelectedView& picker) {
        std::vector<bool> chosen;
        for (std::int64_t row = 0; row < picker.tableView().numberOfRows(0); ++row) {
            auto cell = std::dynamic_pointer_cast<ZOPFBICategoryTableViewViewCell>(
                picker.tableView().cellForRow(ui::IndexPath(0, row)));
            chosen.push_back(cell && cell->choosed());
        }
        return chosen;
    }
    // A picker leaves its superview once its closing slide has ended, so this stays true while it
    // is still sliding out.
    static bool shown(const ZOPFBICategorySelectedView& picker) { return picker.superview() != nullptr; }

    flashsaletest::FlashSaleStage s;
    // The picker is given only a weak reference, so the fixture has to own the delegate for as
    // long as the test runs.
    std::shared_ptr<RecordingPickerDelegate> delegate = std::make_shared<RecordingPickerDelegate>();
};

// With no selection given, the picker falls back to the first child, 121, and the grid shows its
// two children. The chosen row shows its left marker and hides its right line.
TEST_F(CategoryPickerTest, WithoutSelectionTheFirstChildIsChosenAndFillsTheGrid) {
    auto picker = open(meat(), nullptr);
    ASSERT_NE(picker->selectedCategory(), nullptr);
    EXPECT_EQ(picker->selectedCategory()->id, 121);
    EXPECT_EQ(chosenRows(*picker), (std::vector<bool>{true, false}));
    EXPECT_EQ(picker->collectionView().numberOfItems(0), 2);
    auto row = std::dynamic_pointer_cast<ZOPFBICategoryTableViewViewCell>(
        picker->tableView().cellForRow(ui::IndexPath(0, 0)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->titleL().text(), "猪肉");
    EXPECT_FALSE(row->leftV().isHidden());
    EXPECT_TRUE(row->rightLine().isHidden());
}

// Category 99 is not a child of 12, so neither row matches it. The grid still follows the
// selection itself and shows its four children, not those of a row.
TEST_F(CategoryPickerTest, ASelectionOutsideTheChildrenLeavesRowsPlainAndShowsItsOwnChildren) {
    auto stranger = ZOPCategory::sharedFromJSON(categoryJson(
        99, "别处",
        {categoryJson(1, "一"), categoryJson(2, "二"), categoryJson(3, "三"), categoryJson(4, "四")}));
    auto picker = open(meat(), stranger);
    EXPECT_EQ(chosenRows(*picker), (std::vector<bool>{false, false}));
    EXPECT_EQ(picker->collectionView().numberOfItems(0), 4);
}

TEST_F(CategoryPickerTest, AnEmptyTopCategoryGivesEmptyListsButKeepsTheGridHeader) {
    // Two kinds of empty: a category without children and no category at all. Both must leave the
    // selection null, and the grid must still supply its header with the prompt.
    for (const auto& top :
         {ZOPCategory::sharedFromJSON(categoryJson(5, "空")), std::shared_ptr<ZOPCategory>()}) {
        auto picker = open(top, nullptr);
        EXPECT_EQ(picker->selectedCategory(), nullptr);
        EXPECT_EQ(picker->tableView().numberOfRows(0), 0);
        EXPECT_EQ(picker->collectionView().numberOfItems(0), 0);
        auto header = picker->collectionView().supplementaryView(ui::CollectionView::kSectionHeader,
                                                                 ui::IndexPath(0, 0));
        auto head = std::dynamic_pointer_cast<ZOPFBICategoryCollectionHeadView>(header);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->label().text(), "点击选择类目");
        // Close this picker and let it slide away, so the next round does not open on top of it.
        picker->hide();
        s.stage.advance(0.4);
    }
}

// Choosing a second-level row only changes what the grid offers: the second row's three children
// replace the first row's two. The tap is logged as an event, but the delegate hears nothing until
// a tile is picked.
TEST_F(CategoryPickerTest, ARowTapMovesTheHighlightButNeverReportsOrCloses) {
    auto picker = open(meat(), nullptr);
    auto row = picker->tableView().cellForRow(ui::IndexPath(0, 1));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*row));
    s.stage.advance(0.4);
    EXPECT_EQ(picker->selectedCategory()->id, 122);
    EXPECT_EQ(chosenRows(*picker), (std::vector<bool>{false, true}));
    EXPECT_EQ(picker->collectionView().numberOfItems(0), 3);
    EXPECT_EQ(flashsaletest::FlashSaleStage::events(), (Events{{"kUMFBICategoryNavII", "蛋奶"}}));
    EXPECT_TRUE(delegate->reports.empty());
    EXPECT_TRUE(shown(*picker));
}

TEST_F(CategoryPickerTest, ATileTapReportsTheThreeLevelsAndClosesWithOrWithoutADelegate) {
    auto picker = open(meat(), nullptr);
    picker->collectionView().tapItem(ui::IndexPath(0, 1));
    // Tile 1 under the preselected first row is 1212, so the report reads 12, 121, 1212 from top
    // to third level.
    EXPECT_EQ(delegate->reports, (std::vector<std::vector<std::int64_t>>{{12, 121, 1212}}));
    EXPECT_EQ(flashsaletest::FlashSaleStage::events(), (Events{{"kUMFBICategoryNavIII", "排骨"}}));
    s.stage.advance(0.4);
    EXPECT_FALSE(shown(*picker));

    // The same tap without a delegate must still close the picker, so closing cannot depend on
    // someone receiving the report.
    auto alone = open(meat(), nullptr, false);
    alone->collectionView().tapItem(ui::IndexPath(0, 0));
    s.stage.advance(0.4);
    EXPECT_FALSE(shown(*alone));
    EXPECT_EQ(flashsaletest::FlashSaleStage::events().size(), 1u);
}

// The lists begin 10 points below the picker's top, at y 118 in the window. A tap at y 138
// therefore hits a row or the header and keeps the picker open, while one at y 113 falls in the
// band above and closes it. The points near the bottom check that blank space below the last row
// or tile still counts as inside.
TEST_F(CategoryPickerTest, OnlyTapsOutsideTheListAndGridClose) {
    const double w = ui::Screen::bounds().width();
    const double h = ui::Screen::bounds().height();
    struct Case {
        const char* where;
        ui::Point point;  // in the window
        bool staysOpen;
    };
    const std::vector<Case> cases = {
        {"a row of the list", {40, kOrginY + 10 + 20}, true},
        {"empty space in the list", {40, h - 20}, true},
        {"the grid header", {80 + 50, kOrginY + 10 + 20}, true},
        {"empty space in the grid", {80 + 50, h - 20}, true},
        {"the band above the lists", {40, kOrginY + 5}, false},
        {"the band above the grid", {150, kOrginY + 5}, false},
        {"the right strip", {w - 30, kOrginY + 200}, false},
        {"above the picker's top", {150, kOrginY - 30}, false},
        {"the navigation bar", {w / 2, 40}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        auto picker = open(meat(), nullptr, false);
        ASSERT_TRUE(host::TestDriver::tapAt(s.stage.window(), c.point));
        s.stage.advance(0.8);
        EXPECT_EQ(shown(*picker), c.staysOpen);
        // Pickers that survived the tap are closed by hand, so each case starts with a single
        // picker on the window.
        if (shown(*picker)) picker->hide();
        s.stage.advance(0.4);
        // Nothing beneath the picker took the tap.
        EXPECT_EQ(s.stage.navigation().viewControllers().size(), 1u);
    }
}

TEST_F(CategoryPickerTest, GridHeaderInsetFollowsTheScreenWidth) {
    struct Case {
        double screen;
        double inset;
    };
    for (const Case& c : {Case{320, 26}, Case{375, 21}, Case{414, 31}}) {
        SCOPED_TRACE(c.screen);
        // The header is as wide as the grid, which is the screen less 140 points. On a 375-point
        // screen that is 235, where the text starts at 21 and the label keeps the remaining 214,
        // as the frame check below confirms.
        EXPECT_DOUBLE_EQ(ZOPFBICategoryCollectionHeadView::textInset(c.screen - 140), c.inset);
    }
    ZOPFBICategoryCollectionHeadView head;
    head.setFrame(ui::Rect(0, 0, 235, 45));
    head.layoutIfNeeded();
    EXPECT_EQ(head.label().frame(), ui::Rect(21, 0, 214, 45));
}

// Opens the picker directly instead of through the fixture's helper, because that helper would
// already have waited out the slide.
TEST_F(CategoryPickerTest, SlidesInAndOutOverThreeTenthsOfASecond) {
    const double w = ui::Screen::bounds().width();
    auto picker = ZOPFBICategorySelectedView::showWithOrginY(kOrginY, meat(), nullptr, {});
    ASSERT_NE(picker, nullptr);
    // The picker itself covers the whole window although its background starts lower. This is how
    // it can catch taps above its visible part, such as those on the navigation bar.
    EXPECT_EQ(picker->frame(), s.stage.window().bounds());
    EXPECT_EQ(picker->backgroundView().frame(),
              ui::Rect(0, kOrginY, w, s.stage.window().bounds().height() - kOrginY));
    s.stage.advance(0.15);
    // Read from the presentation layer, which holds the position in mid-animation. Halfway
    // through, the content lies strictly between fully off to the left and fully in place.
    const double halfway = picker->contentView().layer().presentation().frame().x();
    EXPECT_GT(halfway, -w);
    EXPECT_LT(halfway, 0);
    s.stage.advance(0.2);
    EXPECT_DOUBLE_EQ(left(picker->contentView()), 0);
    EXPECT_DOUBLE_EQ(picker->backgroundView().alpha(), 1);

    picker->hide();
    // After 0.2 of the 0.3 seconds the picker must still be attached. By 0.4 it is gone, with the
    // content's right edge at 0, just off the left side.
    s.stage.advance(0.2);
    EXPECT_TRUE(shown(*picker));
    s.stage.advance(0.2);
    EXPECT_FALSE(shown(*picker));
    EXPECT_DOUBLE_EQ(right(picker->contentView()), 0);
    EXPECT_DOUBLE_EQ(picker->backgroundView().alpha(), 0);
}

}  // namespace
