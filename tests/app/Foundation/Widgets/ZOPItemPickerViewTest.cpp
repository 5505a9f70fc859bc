/*
 * Drives a sheet with one wheel of text entries through simulated taps and a clock moved by hand,
 * checking its layout, its slides and what it reports. The fixture's show() puts a sheet on the
 * window and waits out the slide-in, tapRowBelow() turns the wheel, and the sheet's block appends
 * the confirmed index to a list shared by the whole test. Time moves in explicit steps, so a test
 * has to advance past a slide before it relies on the resting state. The last test writes a
 * picture of the sheet.
 */
#include "app/Foundation/Widgets/ZOPItemPickerView.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;

// Rows count from 0, so "公司" is row 2 and the highest row a test can turn to is 3.
const std::vector<std::string> kLabels{"无", "家", "公司", "学校"};

// Being attached stands for being shown: a closing sheet still counts until its slide-out ends and
// it leaves its superview.
bool isShown(const ui::View& sheet) {
    return sheet.superview() != nullptr;
}

class ItemPicker : public ::testing::Test {
  protected:
    void SetUp() override { window.setRootView(std::make_shared<ui::View>()); }

    // A new sheet shown with the labels, its block recording every index; the slide-in has ended.
    std::shared_ptr<ZOPItemPickerView> show(bool withBlock = true) {
        auto sheet = std::make_shared<ZOPItemPickerView>();
        ZOPItemPickerView::Block block;
        // Without this assignment the block stays an empty function, the case in which confirming
        // has nobody to tell.
        if (withBlock) block = [this](std::int64_t index) { reported.push_back(index); };
        sheet->showWithPickType(kLabels, block);
        window.layoutIfNeeded();
        // The extra 0.01 s carries the clock past the end of the slide instead of landing exactly
        // on it.
        TestDriver::advance(ZOPItemPickerView::kSlideDuration + 0.01);
        return sheet;
    }
    // Taps the row `row` places below the one in the middle, so the wheel turns it to the middle.
    void tapRowBelow(ZOPItemPickerView& sheet, std::int64_t rowsBelow) {
        ui::PickerView& picker = sheet.pickerView();
        // A negative count means a row above the middle: from row 3, -2 gives row 1.
        const std::int64_t target = picker.selectedRowInComponent(0) + rowsBelow;
        ui::View* row = picker.viewForRow(target, 0);
        ASSERT_NE(row, nullptr);
        // The centre is converted from the row's own coordinates to those of the window, in which
        // tapAt() takes its point.
        const ui::Point centre =
            row->convertPointTo({row->bounds().width() / 2, row->bounds().height() / 2}, nullptr);
        ASSERT_TRUE(TestDriver::tapAt(window, centre));
        TestDriver::advance(1.0);
        // A failed ASSERT leaves this helper but not the calling test, whose later checks still
        // run.
        ASSERT_EQ(picker.selectedRowInComponent(0), target);
    }

    std::vector<std::int64_t> reported;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    // This reference is bound from the stage, so stage has to stay declared before it.
    ui::Window& window = stage.window();
};

TEST_F(ItemPicker, BuildsTheSheetOverTheScreen) {
    auto sheet = std::make_shared<ZOPItemPickerView>();
    EXPECT_EQ(sheet->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_FALSE(isShown(*sheet));
    EXPECT_EQ(sheet->backView().frame(), ui::Rect(0, 0, 375, 667));
    // The panel rests on the bottom edge: 667 - 260 = 407.
    EXPECT_EQ(sheet->containterView().frame(), ui::Rect(0, 407, 375, 260));
    EXPECT_EQ(sheet->buttonView().frame(), ui::Rect(0, 0, 375, 45));
    // Bar and wheel together take 45 + 216 = 261, one point more than the panel's height.
    EXPECT_EQ(sheet->pickerView().frame(), ui::Rect(0, 45, 375, 216));
    EXPECT_EQ(sheet->cancleBtn().frame(), ui::Rect(10, 10, 30, 25));
    // The right button keeps the left one's margin of 10: 375 - 10 - 30 = 335.
    EXPECT_EQ(sheet->selectButton().frame(), ui::Rect(335, 10, 30, 25));
    EXPECT_EQ(sheet->cancleBtn().currentTitle(), "取消");
    EXPECT_EQ(sheet->selectButton().currentTitle(), "确定");
    EXPECT_EQ(sheet->selectIndex(), 0);
    EXPECT_EQ(sheet->backView().backgroundColor(), ui::Color::black());
    EXPECT_DOUBLE_EQ(sheet->backView().alpha(), 0.5);
}

TEST_F(ItemPicker, SlidesUpWithOneWheelOfTheEntries) {
    auto sheet = std::make_shared<ZOPItemPickerView>();
    sheet->showWithPickType(kLabels, [](std::int64_t) {});
    EXPECT_EQ(sheet->superview(), &window);
    TestDriver::advance(0.1);
    // The presentation layer gives the position drawn in mid-slide. The frame itself is compared
    // once the two steps add up to 0.21 s and the slide is over.
    EXPECT_GT(sheet->containterView().layer().presentation().frame().origin.y, 407);
    TestDriver::advance(0.11);
    EXPECT_EQ(sheet->containterView().frame(), ui::Rect(0, 407, 375, 260));
    EXPECT_DOUBLE_EQ(sheet->backView().alpha(), 0.5);
    window.layoutIfNeeded();
    ui::PickerView& picker = sheet->pickerView();
    EXPECT_EQ(picker.numberOfComponents(), 1);
    EXPECT_EQ(picker.numberOfRowsInComponent(0), 4);
    EXPECT_EQ(picker.rowSizeForComponent(0), (ui::Size{355, 40}));
    EXPECT_EQ(picker.selectedRowInComponent(0), 0);
    // The cast gives null both for a row without a view and for a view that is no label, so the
    // assertion covers both.
    auto* title = dynamic_cast<ui::Label*>(picker.viewForRow(2, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "公司");
}

TEST_F(ItemPicker, ConfirmingWithoutTurningReportsTheFirstEntry) {
    auto sheet = show();
    ASSERT_TRUE(TestDriver::tap(sheet->selectButton()));
    EXPECT_EQ(reported, std::vector<std::int64_t>{0});
}

TEST_F(ItemPicker, ReportsTheLastRowTheWheelSettledOn) {
    auto sheet = show();
    // The selection goes from 0 to 2, 3 and then 1, so the final row differs from the first, the
    // furthest and the one first turned to.
    tapRowBelow(*sheet, 2);
    tapRowBelow(*sheet, 1);
    tapRowBelow(*sheet, -2);
    EXPECT_EQ(sheet->selectIndex(), 1);
    // The block hears the choice while the sheet is still up, then the panel slides away.
    bool shownWhenReported = false;
    // Takes the place of the block given to show(). It captures the local flag and the sheet by
    // reference, so it must not run after this test returns.
    sheet->setBlock([&](std::int64_t index) {
        reported.push_back(index);
        shownWhenReported = isShown(*sheet);
    });
    ASSERT_TRUE(TestDriver::tap(sheet->selectButton()));
    EXPECT_EQ(reported, std::vector<std::int64_t>{1});
    EXPECT_TRUE(shownWhenReported);
    TestDriver::advance(0.1);
    EXPECT_TRUE(isShown(*sheet));
    TestDriver::advance(0.11);
    EXPECT_FALSE(isShown(*sheet));
    EXPECT_EQ(sheet->containterView().frame(), ui::Rect(0, 667, 375, 260));
    EXPECT_DOUBLE_EQ(sheet->backView().alpha(), 0);
}

TEST_F(ItemPicker, CancelAndTheDimmedAreaReportNothing) {
    // Both ways of closing add to the same list of reports, so one check after the loop covers
    // them.
    for (const bool dimmedArea : {false, true}) {
        auto sheet = show();
        tapRowBelow(*sheet, 2);
        if (dimmedArea) {
            // At y = 200 the point is above the panel's resting top of 407, so the tap lands on
            // the dimmed view.
            ASSERT_TRUE(TestDriver::tapAt(window, {187, 200}));
        } else {
            ASSERT_TRUE(TestDriver::tap(sheet->cancleBtn()));
        }
        TestDriver::advance(0.1);
        EXPECT_TRUE(isShown(*sheet)) << dimmedArea;
        TestDriver::advance(0.11);
        EXPECT_FALSE(isShown(*sheet)) << dimmedArea;
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ItemPicker, ConfirmingWithoutABlockOnlyCloses) {
    auto sheet = show(false);
    tapRowBelow(*sheet, 1);
    ASSERT_TRUE(TestDriver::tap(sheet->selectButton()));
    TestDriver::advance(0.21);
    EXPECT_FALSE(isShown(*sheet));
    EXPECT_TRUE(reported.empty());
}

TEST_F(ItemPicker, EachLookRestsWaitsAndSlidesByItsOwnFigures) {
    struct Case {
        std::string name;
        ZOPItemPickerView::Look look;
        ui::Size parent;
        double restTop;
        double hiddenTop;
    };
    // Both tops are in the parent's coordinates. In the second case the panel rests at 603 - 261 =
    // 342 and drops by half of the parent's height, not of its own: 342 + 0.5 * 603 = 643.5. It
    // therefore ends below the parent's edge at 603.
    const std::vector<Case> cases = {
        {"standard", ZOPItemPickerView::standardLook(), {375, 667}, 407, 667},
        {"clear, half the height below",
         {.panelHeight = 261,
          .buttonHeight = 35,
          .slideDuration = 0.5,
          .shadeColor = ui::Color::clear(),
          .shadeAlpha = 1,
          .dropShare = 0.5},
         {375, 603},
         342,
         643.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent starts 64 points down the window, which shows that the sheet lays itself out
        // from the parent's origin and size and not from the screen's.
        auto parent = std::make_shared<ui::View>(ui::Rect({0, 64}, c.parent));
        window.addSubview(parent);
        auto sheet = std::make_shared<ZOPItemPickerView>(c.look, c.parent);
        sheet->showIn(*parent, kLabels, [this](std::int64_t index) { reported.push_back(index); });
        EXPECT_EQ(sheet->superview(), parent.get());
        EXPECT_EQ(sheet->frame(), ui::Rect({0, 0}, c.parent));
        EXPECT_EQ(sheet->backView().backgroundColor(), c.look.shadeColor);
        EXPECT_DOUBLE_EQ(sheet->backView().alpha(), c.look.shadeAlpha);
        EXPECT_EQ(sheet->cancleBtn().frame(), ui::Rect(10, 10, 30, c.look.buttonHeight));
        EXPECT_EQ(sheet->selectButton().frame(), ui::Rect(335, 10, 30, c.look.buttonHeight));
        EXPECT_EQ(sheet->pickerView().frame(), ui::Rect(0, 45, 375, 216));
        EXPECT_EQ(sheet->containterView().frame(), ui::Rect(0, c.restTop, 375, c.look.panelHeight));
        // Halfway through, the drawn top must lie strictly between its hidden and resting places,
        // which a panel that jumped to either end would fail.
        TestDriver::advance(c.look.slideDuration / 2);
        const double risingTop = sheet->containterView().layer().presentation().frame().origin.y;
        EXPECT_GT(risingTop, c.restTop);
        EXPECT_LT(risingTop, c.hiddenTop);
        TestDriver::advance(c.look.slideDuration / 2 + 0.01);
        window.layoutIfNeeded();
        tapRowBelow(*sheet, 1);

        // The area above the panel, shaded or clear, closes the sheet without a report.
        ASSERT_TRUE(TestDriver::tapAt(window, {187, 200}));
        // The two steps bracket the end of the slide-out: 0.05 s before it the sheet is still
        // attached, 0.01 s after it the sheet is gone.
        TestDriver::advance(c.look.slideDuration - 0.05);
        EXPECT_TRUE(isShown(*sheet));
        TestDriver::advance(0.06);
        EXPECT_FALSE(isShown(*sheet));
        EXPECT_EQ(sheet->containterView().frame(), ui::Rect(0, c.hiddenTop, 375, c.look.panelHeight));
        EXPECT_TRUE(reported.empty());
        // The next case adds a parent of its own to the same window.
        parent->removeFromSuperview();
    }
}

TEST(Shots, ItemPickerSheet) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto root = std::make_shared<ui::View>();
    root->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    window.setRootView(root);
    auto sheet = std::make_shared<ZOPItemPickerView>();
    sheet->showWithPickType({"商品质量问题", "没有收到商品", "其他原因"}, [](std::int64_t) {});
    window.layoutIfNeeded();
    TestDriver::advance(0.3);
    EXPECT_NE(TestDriver::findText(window, "没有收到商品"), nullptr);
    EXPECT_TRUE(host::Screenshot::writeShot(window, "item_picker_sheet"));
    // Closes the sheet and lets the loop finish the slide-out while the stage still exists.
    sheet->cancelPickerView();
    core::RunLoop::main().runUntilIdle(5);
}

}  // namespace
