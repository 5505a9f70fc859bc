// The delivery-time sheet: the day, the tiles, and the reported moments on the delivery day.
#include "app/Shared/ZOPSelectDateView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Shared/ZOPSelectDateViewCell.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/views/Screen.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

std::int64_t china(const std::string& text) {
    return static_cast<std::int64_t>(LWDateUtil::dateWithString(text, "yyyy-MM-dd HH:mm").value());
}

ZOPFBIExpectTime slot(const std::string& begin, const std::string& end) {
    ZOPFBIExpectTime made;
    made.begin_time = china(begin);
    made.end_time = china(end);
    return made;
}

struct Recorder : ZOPPickerViewDelegate {
    void pickerViewDoneWithBeginDate(double begin, double end, std::int64_t index) override {
        reports.push_back({begin, end, index});
    }
    struct Report {
        double begin, end;
        std::int64_t index;
    };
    std::vector<Report> reports;
};

class SelectDateTest : public ::testing::Test {
  protected:
    // The clock stands at 2026-03-04 10:00, so the delivery on 03-05 is "tomorrow" on whatever day
    // the test runs. It is set before the view is made and shown, as the title of the day depends
    // on it.
    std::shared_ptr<ZOPSelectDateView> sheet(std::int64_t index) {
        core::RunLoop::main().setEpochSeconds(static_cast<double>(china("2026-03-04 10:00")));
        auto made = std::make_shared<ZOPSelectDateView>();
        // These slots are dated four days before the delivery, so a report on 03-05 proves that
        // the sheet moved them. The last one crosses midnight.
        made->setExpectTime({slot("2026-03-01 09:00", "2026-03-01 12:00"),
                             slot("2026-03-01 20:00", "2026-03-01 22:00"),
                             slot("2026-03-01 23:00", "2026-03-02 01:00")});
        // 18:30 lies outside all three slots: its day must show up in a report, its time must not.
        made->setDelivery_time(china("2026-03-05 18:30"));
        made->setIndex(index);
        made->setDelegete(recorder);
        made->show();
        stage.settle(0.5);
        return made;
    }
    // Reads the marks from the cells on screen, not from the view's index. A cell that is missing
    // or of another type counts as unmarked.
    std::vector<bool> picked(ZOPSelectDateView& view) {
        std::vector<bool> marks;
        for (std::int64_t i = 0; i < 3; ++i) {
            auto cell =
                std::dynamic_pointer_cast<ZOPSelectDateViewCell>(view.collectionView().cellForItem({0, i}));
            marks.push_back(cell && cell->picked());
        }
        return marks;
    }
    qvtest::ScreenStage stage;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(SelectDateTest, ATapMarksAtOnceAndReportsTheSlotOnTheDeliveryDayLater) {
    auto view = sheet(-1);
    EXPECT_EQ(view->dayBtn().currentTitle(), "03-05(明天)");
    EXPECT_EQ(picked(*view), (std::vector<bool>{false, false, false}));
    view->didSelectItem(view->collectionView(), {0, 1});
    // The mark is read after a layout pass but before any time passes, which separates it from the
    // delayed report.
    stage.window().layoutIfNeeded();
    EXPECT_EQ(picked(*view), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(recorder->reports.empty()) << "not before 0.1 s";
    // Just past the 0.1 s delay; the second slot, 20:00 to 22:00, comes back on 03-05 with index
    // 1.
    stage.advance(0.11);
    ASSERT_EQ(recorder->reports.size(), 1u);
    EXPECT_EQ(recorder->reports[0].begin, china("2026-03-05 20:00"));
    EXPECT_EQ(recorder->reports[0].end, china("2026-03-05 22:00"));
    EXPECT_EQ(recorder->reports[0].index, 1);
    stage.advance(0.3);
    EXPECT_EQ(view->superview(), nullptr) << "the sheet closed";
}

// The day and the tiles are choices: a screen reader reads the day and the marked tile as chosen.
TEST_F(SelectDateTest, TheDayAndTheMarkedTileAreReadAsChosen) {
    auto view = sheet(2);
    // Looks the cells up again on each call, so the second reading sees the tiles as they are
    // after the tap. Unmarked tiles must have the same role: a choice changes the checked state,
    // not the kind.
    const auto chosen = [&] {
        std::vector<bool> marks;
        for (std::int64_t i = 0; i < 3; ++i) {
            auto cell = view->collectionView().cellForItem({0, i});
            EXPECT_EQ(host::ViewRoles::kind(*cell), host::AccessKind::RadioButton);
            marks.push_back(host::ViewRoles::isChecked(*cell));
        }
        return marks;
    };
    EXPECT_EQ(host::ViewRoles::kind(view->dayBtn()), host::AccessKind::RadioButton);
    EXPECT_TRUE(host::ViewRoles::isChecked(view->dayBtn()));
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, true}));
    view->didSelectItem(view->collectionView(), {0, 0});
    stage.window().layoutIfNeeded();
    EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false}));
}

TEST_F(SelectDateTest, ASlotOverMidnightEndsOnTheNextDay) {
    // The begin moves from 03-01 to 03-05 and the end must follow to 03-06. Putting both on the
    // delivery day would end the slot at 01:00 on 03-05, 22 hours before it begins.
    const auto [begin, end] =
        ZOPSelectDateView::slotOnDay(slot("2026-03-01 23:00", "2026-03-02 01:00"), china("2026-03-05 18:30"));
    EXPECT_EQ(begin, china("2026-03-05 23:00"));
    EXPECT_EQ(end, china("2026-03-06 01:00"));
}

TEST_F(SelectDateTest, AnIndexOutsideTheListMarksNothing) {
    for (std::int64_t index : {-1, 3}) {
        auto view = sheet(index);
        EXPECT_EQ(picked(*view), (std::vector<bool>{false, false, false})) << index;
        view->removeFromSuperview();
    }
    // The last valid index does mark its tile, which shows that the empty marks above come from
    // the index and not from the helper.
    auto chosen = sheet(2);
    EXPECT_EQ(picked(*chosen), (std::vector<bool>{false, false, true}));
}

// The sheet starts with slot 0 marked, so the empty recorder also shows that a choice set
// beforehand is not reported on closing. hide() is called directly; no tap is sent.
TEST_F(SelectDateTest, ATapOnTheDimmedAreaClosesWithoutAReport) {
    auto view = sheet(0);
    EXPECT_EQ(view->shadowView().alpha(), 0.5);
    EXPECT_EQ(view->backGroundView().frame().x(), 60);
    view->hide();
    stage.advance(0.3);
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_TRUE(recorder->reports.empty());
}

TEST_F(SelectDateTest, PanelAndSpacingScaleWithTheScreen) {
    EXPECT_EQ(ZOPSelectDateView::panelLeft(), 60);
    EXPECT_EQ(ZOPSelectDateView::tileSpacing(), 16);
    auto view = sheet(0);
    EXPECT_EQ(view->collectionView().frame().width(), 16 + 251);
    // At 414 points the values grow by 414/375: 60 becomes 66.24 and 16 becomes 17.66. The
    // expected 67 and 18 are these rounded up.
    ui::Screen::setSizeForTesting(ui::Size{414, 736});
    EXPECT_EQ(ZOPSelectDateView::panelLeft(), 67);
    EXPECT_EQ(ZOPSelectDateView::tileSpacing(), 18);
    // The size override outlives the view, so it is cleared for later tests. The checks above are
    // EXPECTs, which go on after a failure, so a failed one does not skip this line.
    ui::Screen::setSizeForTesting(std::nullopt);
}

TEST(Shots, SharedSelectDate) {
    qvtest::ScreenStage stage;
    stage.root()->view()->setBackgroundColor(theme::background());
    core::RunLoop::main().setEpochSeconds(static_cast<double>(china("2026-03-04 10:00")));
    // One picture has the second tile marked and the other none, as -1 is outside the list.
    for (const auto& [name, index] : std::vector<std::pair<std::string, std::int64_t>>{
             {"shared_select_date", 1}, {"shared_select_date_unchosen", -1}}) {
        auto view = std::make_shared<ZOPSelectDateView>();
        view->setExpectTime(
            {slot("2026-03-05 09:00", "2026-03-05 12:00"), slot("2026-03-05 14:00", "2026-03-05 18:00"),
             slot("2026-03-05 18:00", "2026-03-05 20:00"), slot("2026-03-05 20:00", "2026-03-05 22:00"),
             slot("2026-03-05 23:00", "2026-03-06 01:00")});
        view->setDelivery_time(china("2026-03-05 18:30"));
        view->setIndex(index);
        view->show();
        stage.settle(0.5);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
        view->removeFromSuperview();
    }
}

}  // namespace
