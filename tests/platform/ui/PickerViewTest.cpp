/*
 * Checks a picker of turning wheels from the outside: a fixture puts one in a Window, feeds it
 * from a recording data source and delegate, and reads back the selection, the row views and the
 * choices reported. Tests fill the wheels first and then call show(), because joining the window
 * and being laid out is what makes the picker ask for rows. Touches go in through the window, and
 * the driver's clock is moved by hand so that a wheel can settle before anything is read. The last
 * test arranges two pickers and writes a picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

using host::TestDriver;

// Wheels of titled rows; records the choices it hears of and how often it was asked for rows.
class Wheels : public PickerViewDataSource, public PickerViewDelegate {
  public:
    // One inner list per wheel, so the outer size is the number of components and {{}} means one
    // wheel without rows. The accessors below index it without a range check, so the picker has to
    // stay within the counts it was given.
    std::vector<std::vector<std::string>> titles;
    std::vector<double> widths;                                 // empty: the picker's default
    double rowHeight = 0;                                       // 0: the picker's default
    std::vector<std::pair<std::int64_t, std::int64_t>> chosen;  // (row, component)
    int rowQueries = 0;
    std::function<void(PickerView&, std::int64_t, std::int64_t)> onChoose;

    std::int64_t numberOfComponentsInPickerView(PickerView&) override {
        return static_cast<std::int64_t>(titles.size());
    }
    std::int64_t pickerViewNumberOfRowsInComponent(PickerView&, std::int64_t component) override {
        // Tests compare this with zero and not with an exact number, so the picker is free to ask
        // for a count more than once.
        ++rowQueries;
        return static_cast<std::int64_t>(titles[static_cast<std::size_t>(component)].size());
    }
    std::optional<double> pickerViewWidthForComponent(PickerView&, std::int64_t component) override {
        // Once widths are given there must be one for each wheel, as the component number indexes
        // the list directly.
        if (widths.empty()) return std::nullopt;
        return widths[static_cast<std::size_t>(component)];
    }
    std::optional<double> pickerViewRowHeightForComponent(PickerView&, std::int64_t) override {
        if (rowHeight <= 0) return std::nullopt;
        return rowHeight;
    }
    std::optional<std::string> pickerViewTitleForRow(PickerView&, std::int64_t row,
                                                     std::int64_t component) override {
        return titles[static_cast<std::size_t>(component)][static_cast<std::size_t>(row)];
    }
    void pickerViewDidSelectRow(PickerView& picker, std::int64_t row, std::int64_t component) override {
        // Recorded before the callback runs, so the order in chosen holds even when onChoose
        // reloads the picker.
        chosen.emplace_back(row, component);
        if (onChoose) onChoose(picker, row, component);
    }
};

// Counts from 0, so numbered("点", 3) gives 0点, 1点, 2点 and a title shows which row it belongs to.
std::vector<std::string> numbered(const std::string& suffix, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(std::to_string(i) + suffix);
    return out;
}

std::string titleAt(PickerView& picker, std::int64_t row, std::int64_t component) {
    auto* label = dynamic_cast<Label*>(picker.viewForRow(row, component));
    return label != nullptr ? label->text() : std::string("<none>");
}

class PickerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
        window->setRootView(std::make_shared<View>());
        wheels.titles = {{"无", "家", "公司", "学校"}};
        picker = std::make_shared<PickerView>(Rect(0, 400, 375, 216));
        picker->setDataSource(&wheels);
        picker->setDelegate(&wheels);
    }
    // Ends the preparation: titles, widths and row height set before this call are what the first
    // load sees.
    void show() {
        window->rootView()->addSubview(picker);
        window->layoutIfNeeded();
    }
    // Drags component `c`'s wheel by `rows` rows (positive: content moves up, to later rows), slowly.
    void turn(std::int64_t component, double rows) {
        // Sizes are read from the picker, not from the wheels' settings, so the touch lands
        // correctly with default widths too.
        const Size size = picker->rowSizeForComponent(component);
        double x = 0;
        for (std::int64_t i = 0; i < component; ++i) x += picker->rowSizeForComponent(i).width + 5;
        const double total = [&] {
            double t = 0;
            for (std::int64_t i = 0; i < picker->numberOfComponents(); ++i)
                t += picker->rowSizeForComponent(i).width;
            return t + 5 * static_cast<double>(picker->numberOfComponents() - 1);
        }();
        // The wheels stand 5 points apart and the group is centred in the picker's 375 points.
        // With widths 150, 112.5 and 112.5 the total is 385, so the group starts at -5 and the
        // middle of component 1 is 155 - 5 + 56.25 = 206.25.
        x += (375 - total) / 2 + size.width / 2;
        const Point from = picker->convertPointTo({x, 108}, nullptr);
        // A positive count lifts the finger, hence the minus: two rows of 40 points end 80 points
        // above the start.
        const Point to{from.x, from.y - rows * size.height};
        // Moved slowly and held still before lifting, so the wheel does not fling on.
        ASSERT_TRUE(window->sendTouch(TouchPhase::Began, from));
        for (int i = 1; i <= 20; ++i) {
            TestDriver::advance(0.02);
            // The division is by 20.0 because an integer division would leave the finger at its
            // start until the last step.
            window->sendTouch(TouchPhase::Moved, from + (to - from) * (i / 20.0));
        }
        TestDriver::advance(0.3);
        window->sendTouch(TouchPhase::Moved, to);
        TestDriver::advance(0.3);
        window->sendTouch(TouchPhase::Ended, to);
        // Gives the wheel time to come to rest and report its row, so callers can check the
        // selection straight after turn().
        TestDriver::advance(3.0);
    }

    // Declared first and so destroyed last, after the fixture has let go of the window and of the
    // picker that was handed its address.
    Wheels wheels;
    std::shared_ptr<Window> window;
    std::shared_ptr<PickerView> picker;
};

TEST_F(PickerViewTest, AsksForRowsWhenFirstShownAndStartsOnRowZero) {
    // Setting the data source and delegate in SetUp must not load anything yet.
    EXPECT_EQ(wheels.rowQueries, 0);
    show();
    EXPECT_GT(wheels.rowQueries, 0);
    EXPECT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 4);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(titleAt(*picker, 2, 0), "公司");
    EXPECT_EQ(picker->rowSizeForComponent(0), (Size{375, PickerView::kDefaultRowHeight}));
    // Four rows are numbered 0 to 3, so row 4 has no view; likewise a component that does not
    // exist has selection -1.
    EXPECT_EQ(picker->viewForRow(4, 0), nullptr);
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
}

TEST_F(PickerViewTest, WidthsAndRowHeightsComeFromTheDelegate) {
    wheels.titles = {numbered("日", 3), numbered("点", 12), numbered("分", 6)};
    wheels.widths = {150, 112.5, 112.5};
    wheels.rowHeight = 40;
    show();
    EXPECT_EQ(picker->rowSizeForComponent(0), (Size{150, 40}));
    EXPECT_EQ(picker->rowSizeForComponent(2), (Size{112.5, 40}));
    auto* row = picker->viewForRow(1, 1);
    ASSERT_NE(row, nullptr);
    // The frame is relative to the row's own wheel: x is 0 although this is the second wheel, and
    // y is row 1 times the height of 40.
    EXPECT_EQ(row->frame(), Rect(0, 40, 112.5, 40));
}

TEST_F(PickerViewTest, TurningAWheelSelectsTheRowItRestsOnAndTellsTheDelegateOnce) {
    show();
    turn(0, 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(wheels.chosen, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 0}}));
    // A part-row turn comes to rest on a whole row.
    turn(0, -1.4);
    // From row 2 a turn of -1.4 leaves the wheel at 0.6, and the nearest whole row is 1.
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // Far past the end it rests on the last row.
    turn(0, 9);
    // From row 1 the turn aims at row 10, which is held to the last of the four rows, 3. The list
    // below then has one entry per turn, with no rows reported in passing.
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(wheels.chosen, (std::vector<std::pair<std::int64_t, std::int64_t>>{{2, 0}, {1, 0}, {3, 0}}));
}

TEST_F(PickerViewTest, TappingARowBringsItToTheMiddle) {
    show();
    // The selected row is centred at 108, so a point 32 lower falls on the row after it.
    const Point below = picker->convertPointTo({187, 108 + 32}, nullptr);
    ASSERT_TRUE(TestDriver::tapAt(*window, below));
    TestDriver::advance(1.0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheels.chosen, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 0}}));
}

TEST_F(PickerViewTest, SelectRowDoesNotTellTheDelegateAndAppliesBeforeLoading) {
    picker->selectRow(3, 0, false);  // before it is shown: kept for the first load
    EXPECT_EQ(wheels.rowQueries, 0);
    show();
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    picker->selectRow(1, 0, true);
    TestDriver::advance(1.0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // A row past the end is brought back to the last one, 4 - 1 = 3.
    picker->selectRow(99, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    // Covers all three calls above, animated or not: a choice made by code is not echoed to the
    // delegate.
    EXPECT_TRUE(wheels.chosen.empty());
}

TEST_F(PickerViewTest, ADelegateMayReloadAndReselectWhileAWheelSettles) {
    // Days, hours and minutes: choosing a day resets the wheels to its right, as the time sheets do.
    wheels.titles = {numbered("日", 2), numbered("点", 10), numbered("分", 6)};
    std::vector<std::int64_t> selection{0, 0, 0};
    // Runs inside the picker's own report of a choice, so reloading and reselecting here happens
    // while the picker is still handling the wheel. The selectRow calls do not report back, which
    // keeps this from calling itself without end.
    wheels.onChoose = [&](PickerView& p, std::int64_t row, std::int64_t component) {
        selection[static_cast<std::size_t>(component)] = row;
        for (std::size_t c = static_cast<std::size_t>(component) + 1; c < selection.size(); ++c)
            selection[c] = 0;
        // Choosing day 1 swaps the ten 点 rows for four 时 rows; a choice on another wheel, or day
        // 0, puts the ten back.
        wheels.titles[1] =
            numbered(row == 1 && component == 0 ? "时" : "点", row == 1 && component == 0 ? 4 : 10);
        p.reloadAllComponents();
        for (std::size_t c = 0; c < selection.size(); ++c)
            p.selectRow(selection[c], static_cast<std::int64_t>(c), true);
    };
    show();
    // Turns the hours first, leaving row 5 selected, a row that no longer exists once day 1 cuts
    // that wheel to four.
    turn(1, 5);
    EXPECT_EQ(picker->selectedRowInComponent(1), 5);
    turn(0, 1);
    TestDriver::advance(1.0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    // The hours went back to 0 because the callback cleared what lies right of the day; holding
    // row 5 within four rows would have given 3.
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 4);
    EXPECT_EQ(titleAt(*picker, 3, 1), "3时");
}

TEST_F(PickerViewTest, ReloadKeepsTheSelectionWithinTheRows) {
    show();
    picker->selectRow(3, 0, false);
    wheels.titles = {{"商品质量问题", "其他原因"}};
    picker->reloadComponent(0);
    // The old selection, 3, is beyond the two new rows and drops to the last, 1.
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(titleAt(*picker, 0, 0), "商品质量问题");
    wheels.titles = {{}};
    picker->reloadAllComponents();
    // With no rows left there is nothing to hold the selection to, so it becomes -1.
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
}

TEST(Shots, PickerView) {
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootView(std::make_shared<View>());
    window->rootView()->setBackgroundColor(Color::white());
    Wheels wheels;
    wheels.titles = {{"今天", "明天"}, numbered("点", 12), numbered("0分", 6)};
    wheels.widths = {150, 112.5, 112.5};
    auto picker = std::make_shared<PickerView>(Rect(0, 667 - 216, 375, 216));
    picker->setBackgroundColor(Color::rgb255(234, 234, 234));
    picker->setDataSource(&wheels);
    picker->setDelegate(&wheels);
    window->rootView()->addSubview(picker);
    window->layoutIfNeeded();
    // Not animated, so the wheels already stand on these rows when the picture is taken.
    picker->selectRow(3, 1, false);
    picker->selectRow(2, 2, false);

    auto single = std::make_shared<PickerView>(Rect(0, 180, 375, 216));
    Wheels items;
    items.titles = {{"无", "家", "公司", "学校"}};
    items.widths = {355};
    items.rowHeight = 40;
    single->setDataSource(&items);
    single->setDelegate(&items);
    window->rootView()->addSubview(single);
    window->layoutIfNeeded();
    single->selectRow(1, 0, false);
    EXPECT_EQ(single->selectedRowInComponent(0), 1);
    EXPECT_TRUE(host::Screenshot::writeShot(*window, "picker_view"));
}

}  // namespace
}  // namespace ui
