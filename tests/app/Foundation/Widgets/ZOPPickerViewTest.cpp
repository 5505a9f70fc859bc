/*
 * Checks an appointment sheet whose three wheels pick a day, an hour and a minute, with slots
 * counted in China Standard Time whatever the device's zone. The clock, the device's zone and the
 * sheet's inputs go in first; the sheet then builds its list of days, which the tests condense
 * with summary() or read through the wheels. Turning a wheel sends those after it back to row 0,
 * and confirming passes the chosen slot's time to the delegate. The list keeps the clock of its
 * first request, so setNow() has to come before anything that reads it.
 */
#include "app/Foundation/Widgets/ZOPPickerView.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/Foundation/LWDateUtil.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;
using Days = std::vector<ZOPPickerView::Day>;

// A moment given as China Standard Time, "yyyy-MM-dd HH:mm".
double china(const std::string& text) {
    return LWDateUtil::dateWithString(text, "yyyy-MM-dd HH:mm").value();
}
// The cast drops fractions of a second before the date is formatted.
std::string chinaText(double date, const std::string& pattern) {
    return LWDateUtil::dateStringWithSeconds(static_cast<std::int64_t>(date), pattern);
}

// Moves the run loop's own clock to a Chinese wall time, so the results don't depend on when or
// where the tests run.
void setNow(const std::string& text) {
    core::RunLoop::main().setEpochSeconds(china(text));
}

// Each day as "<title> <MM-dd HH:mm of its first slot>-<HH:mm of its last slot> (<number of slots>)".
std::vector<std::string> summary(const Days& days) {
    // Needs at least one hour in each day and one minute in each hour, because front() and back()
    // are undefined on an empty vector. For 10:40 to 19:50 the count is 2 slots in hour 10 plus 9
    // * 6 in the hours after it, 56 in all.
    std::vector<std::string> out;
    for (const auto& day : days) {
        std::size_t slots = 0;
        for (const auto& hour : day.hours) slots += hour.minutes.size();
        const double first = day.hours.front().minutes.front().time;
        const double last = day.hours.back().minutes.back().time;
        out.push_back(day.title + " " + chinaText(first, "MM-dd HH:mm") + "-" + chinaText(last, "HH:mm") +
                      " (" + std::to_string(slots) + ")");
    }
    return out;
}

// Every slot's time agrees with its day, hour and minute titles in China Standard Time, in ascending order,
// and no day or hour is empty.
void expectConsistent(const Days& days) {
    // Carried across hours and days alike, so the whole list has to ascend and a repeated slot
    // fails too.
    double previous = 0;
    for (const auto& day : days) {
        ASSERT_FALSE(day.hours.empty()) << day.title;
        // The first slot fixes the day's date, and a slot that ran past midnight would no longer
        // match it.
        const std::string date = chinaText(day.hours.front().minutes.front().time, "MM-dd");
        for (const auto& hour : day.hours) {
            ASSERT_FALSE(hour.minutes.empty()) << day.title << hour.title;
            for (const auto& minute : hour.minutes) {
                EXPECT_GT(minute.time, previous);
                previous = minute.time;
                EXPECT_EQ(chinaText(minute.time, "MM-dd"), date) << day.title;
                EXPECT_EQ(chinaText(minute.time, "H点"), hour.title);
                EXPECT_EQ(chinaText(minute.time, "m分"), minute.title);
                // The titles for today and tomorrow hold no date, so only the dated ones can be
                // compared with the slot.
                if (day.title != "今天" && day.title != "明天") {
                    EXPECT_EQ(chinaText(minute.time, "MM月dd日"), day.title);
                }
            }
        }
    }
}

// Keeps every reported time in order, so a test can tell no report from one or several.
struct Recorder : ZOPPickerViewDelegate {
    std::vector<double> done;
    void pickerViewDone(double date) override { done.push_back(date); }
};

// A null inputs function leaves the sheet at its defaults. The last field is the value
// delivery_days() gives after the list has been built, which can be higher than the one set.
struct DayListCase {
    std::string now;
    std::function<void(ZOPPickerView&)> inputs;
    std::vector<std::string> days;
    std::int64_t deliveryDays;
};

const std::vector<DayListCase>& dayListCases() {
    // By default the window runs from 8:00 to 20:00 in steps of ten minutes with a lead of 30, so
    // a full day has 12 * 6 = 72 slots and ends at 19:50. At 10:07 the earliest time is 10:37,
    // which rounds up to 10:40. Where today is dropped because its earliest slot reaches the
    // closing time, the day count goes up by one: 2 becomes 3, and 1 becomes 2. At 23:45 the
    // earliest time already belongs to the next day and the count stays at 2.
    static const std::vector<DayListCase> cases{
        {"2015-06-18 10:07", nullptr, {"今天 06-18 10:40-19:50 (56)", "明天 06-19 08:00-19:50 (72)"}, 2},
        // Earliest 7:50 is before the opening.
        {"2015-06-18 07:20", nullptr, {"今天 06-18 08:00-19:50 (72)", "明天 06-19 08:00-19:50 (72)"}, 2},
        // Earliest 11:22 rounds up to 11:30; earliest 10:55 to 11:00, leaving no row for hour 10.
        {"2015-06-18 10:52", nullptr, {"今天 06-18 11:30-19:50 (51)", "明天 06-19 08:00-19:50 (72)"}, 2},
        {"2015-06-18 10:25", nullptr, {"今天 06-18 11:00-19:50 (54)", "明天 06-19 08:00-19:50 (72)"}, 2},
        // Earliest 20:05 is past the closing; earliest 19:55 rounds to 20:00: both skip today.
        {"2015-06-18 19:35",
         nullptr,
         {"06月19日 06-19 08:00-19:50 (72)", "06月20日 06-20 08:00-19:50 (72)"},
         3},
        {"2015-06-18 19:25",
         nullptr,
         {"06月19日 06-19 08:00-19:50 (72)", "06月20日 06-20 08:00-19:50 (72)"},
         3},
        // Earliest 00:15 is already tomorrow.
        {"2015-06-18 23:45",
         nullptr,
         {"06月19日 06-19 08:00-19:50 (72)", "06月20日 06-20 08:00-19:50 (72)"},
         2},
        {"2015-06-30 19:35",
         nullptr,
         {"07月01日 07-01 08:00-19:50 (72)", "07月02日 07-02 08:00-19:50 (72)"},
         3},
        {"2015-06-18 09:05",
         [](ZOPPickerView& sheet) { sheet.setDelivery_hours(2); },
         {"今天 06-18 11:10-19:50 (53)", "明天 06-19 08:00-19:50 (72)"},
         2},
        {"2015-06-18 10:07",
         [](ZOPPickerView& sheet) { sheet.setEndMinute(30); },
         {"今天 06-18 10:40-20:20 (59)", "明天 06-19 08:00-20:20 (75)"},
         2},
        // Opening 8:30, earliest 8:10.
        {"2015-06-18 07:40",
         [](ZOPPickerView& sheet) { sheet.setBeginMinute(30); },
         {"今天 06-18 08:30-19:50 (69)", "明天 06-19 08:30-19:50 (69)"},
         2},
        {"2015-06-18 19:35",
         [](ZOPPickerView& sheet) { sheet.setDelivery_days(1); },
         {"明天 06-19 08:00-19:50 (72)"},
         2},
        {"2015-06-18 10:07",
         [](ZOPPickerView& sheet) { sheet.setDelivery_days(3); },
         {"06月18日 06-18 10:40-19:50 (56)", "06月19日 06-19 08:00-19:50 (72)",
          "06月20日 06-20 08:00-19:50 (72)"},
         3},
        // The window from the sale times, which are China Standard Time.
        {"2015-06-18 10:07",
         [](ZOPPickerView& sheet) {
             // The day of a sale time plays no part: these are dated 1 June, yet 9:30 opens 19
             // June as well. Read in the device's zone instead, they would give other hours.
             sheet.setSale_time_begin(static_cast<std::int64_t>(china("2015-06-01 09:30")));
             // The closing time itself is not offered, so 18:00 makes 17:50 the last slot.
             sheet.setSale_time_end(static_cast<std::int64_t>(china("2015-06-01 18:00")));
         },
         {"今天 06-18 10:40-17:50 (44)", "明天 06-19 09:30-17:50 (51)"},
         2},
        // Days on which the device's zone changes its clock.
        {"2015-03-08 10:07", nullptr, {"今天 03-08 10:40-19:50 (56)", "明天 03-09 08:00-19:50 (72)"}, 2},
        {"2015-10-18 10:07", nullptr, {"今天 10-18 10:40-19:50 (56)", "明天 10-19 08:00-19:50 (72)"}, 2},
    };
    return cases;
}

// Zones on both sides of China's, some of them on another date at the same moment: 10:07 on the
// 18th in China is 15:07 on the 17th at eleven hours behind UTC. New York changes its clocks on
// 2015-03-08 and Sao Paulo on 2015-10-18, the two dates in the case list, and Adelaide is offset
// by a half hour.
std::vector<core::TimeZone> deviceZones() {
    std::vector<core::TimeZone> zones{core::TimeZone::fixed(0), core::TimeZone::fixed(-11 * 3600)};
    for (const char* name : {"Asia/Shanghai", "America/New_York", "Europe/Berlin", "Pacific/Kiritimati",
                             "America/Sao_Paulo", "Australia/Adelaide"}) {
        // An unknown zone name makes value() fail here instead of quietly leaving that zone out.
        zones.push_back(core::TimeZone::named(name).value());
    }
    return zones;
}

// Sets the device to New York, where it is twelve hours earlier than in China in June, so a time
// worked out in the device's zone shows up as a wrong hour or day.
class AppointmentPicker : public ::testing::Test {
  protected:
    void SetUp() override {
        // Work left over from an earlier test runs out before the zone changes under it.
        core::RunLoop::main().runUntilIdle(5);
        core::TimeZone::setDeviceForTesting(core::TimeZone::named("America/New_York"));
        window.setRootView(std::make_shared<ui::View>());
    }
    void TearDown() override {
        // The loop is emptied while the test's zone still holds, and the zone is put back
        // afterwards because it is shared by the whole program.
        core::RunLoop::main().runUntilIdle(5);
        core::TimeZone::setDeviceForTesting(std::nullopt);
    }

    // A sheet on screen with the defaults at 10:07 (China Standard Time), the slide-in over.
    std::shared_ptr<ZOPPickerView> show(const std::function<void(ZOPPickerView&)>& inputs = nullptr) {
        setNow("2015-06-18 10:07");
        auto sheet = std::make_shared<ZOPPickerView>();
        sheet->setDelegete(recorder);
        // The inputs go in before show(), so the wheels read their first rows from a list that
        // already follows them.
        if (inputs) inputs(*sheet);
        sheet->show();
        window.layoutIfNeeded();
        TestDriver::advance(ZOPPickerView::kSlideDuration + 0.01);
        return sheet;
    }
    // Taps the row `rowsBelow` rows below the selected one of a wheel, which turns it to the middle.
    void tapRowBelow(ZOPPickerView& sheet, std::int64_t component, std::int64_t rowsBelow) {
        ui::PickerView& picker = sheet.pickerView();
        // The target is relative to the current selection and may lie above it: from row 3, -3
        // gives row 0.
        const std::int64_t target = picker.selectedRowInComponent(component) + rowsBelow;
        // A row that has no view at the moment gives null and stops the helper, so the steps have
        // to stay near the middle of the wheel.
        ui::View* row = picker.viewForRow(target, component);
        ASSERT_NE(row, nullptr) << component << " " << target;
        const ui::Point centre =
            row->convertPointTo({row->bounds().width() / 2, row->bounds().height() / 2}, nullptr);
        ASSERT_TRUE(TestDriver::tapAt(window, centre));
        // Gives the wheel a second to come to rest before its selection is read.
        TestDriver::advance(1.0);
        ASSERT_EQ(picker.selectedRowInComponent(component), target);
    }
    std::vector<std::int64_t> wheelRows(ZOPPickerView& sheet) {
        std::vector<std::int64_t> rows;
        // Components 0, 1 and 2 are the day, the hour and the minute.
        for (std::int64_t c = 0; c < 3; ++c) rows.push_back(sheet.pickerView().numberOfRowsInComponent(c));
        return rows;
    }
    std::vector<std::int64_t> wheelSelection(ZOPPickerView& sheet) {
        std::vector<std::int64_t> rows;
        for (std::int64_t c = 0; c < 3; ++c) rows.push_back(sheet.pickerView().selectedRowInComponent(c));
        return rows;
    }
    std::string title(ZOPPickerView& sheet, std::int64_t row, std::int64_t component) {
        auto* label = dynamic_cast<ui::Label*>(sheet.pickerView().viewForRow(row, component));
        // The placeholder lets a missing row fail as a readable text difference instead of a null
        // dereference.
        return label != nullptr ? label->text() : "<none>";
    }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    // Bound from the stage, which has to stay declared above it.
    ui::Window& window = stage.window();
};

TEST_F(AppointmentPicker, DayListIsChinaStandardTimeInEveryDeviceZone) {
    for (const auto& zone : deviceZones()) {
        // Replaces the zone set in SetUp(); TearDown() clears whichever was set last.
        core::TimeZone::setDeviceForTesting(zone);
        for (const auto& c : dayListCases()) {
            setNow(c.now);
            // Each case takes a new sheet, because one that has built its list would keep the
            // slots of the earlier clock.
            auto sheet = std::make_shared<ZOPPickerView>();
            if (c.inputs) c.inputs(*sheet);
            const Days& days = sheet->datasource();
            EXPECT_EQ(summary(days), c.days) << c.now << " in " << zone.identifier();
            // Compared after datasource() has been called, since the expected figure is the one
            // that holds once the list exists.
            EXPECT_EQ(sheet->delivery_days(), c.deliveryDays) << c.now << " in " << zone.identifier();
            expectConsistent(days);
        }
    }
}

TEST_F(AppointmentPicker, HoursOfTheFirstDayAtTheEdgesOfTheWindow) {
    setNow("2015-06-18 10:07");
    auto sheet = std::make_shared<ZOPPickerView>();
    const auto& today = sheet->datasource().front();
    // Hours 10 to 19. The closing hour, 20, has no slots when the end minute is 0 and so gets no
    // row.
    ASSERT_EQ(today.hours.size(), 10U);
    EXPECT_EQ(today.hours.front().title, "10点");
    ASSERT_EQ(today.hours.front().minutes.size(), 2U);
    EXPECT_EQ(today.hours.front().minutes[0].title, "40分");
    EXPECT_EQ(today.hours.back().title, "19点");
    EXPECT_EQ(today.hours.back().minutes.back().title, "50分");
    // The start minute cuts into the first hour alone; the next one begins at 0 again.
    EXPECT_EQ(today.hours[1].minutes.front().title, "0分");

    // A closing time of 20:30 gives hour 20 the minutes 0, 10 and 20 only.
    const double midnight = china("2015-06-19 00:00");
    sheet->setEndMinute(30);
    // Asks for the hours directly, so the new closing time counts even though the day list was
    // built before it was set.
    const auto hours = sheet->hoursFromDate(midnight);
    ASSERT_EQ(hours.back().title, "20点");
    ASSERT_EQ(hours.back().minutes.size(), 3U);
    EXPECT_EQ(hours.back().minutes.back().time, china("2015-06-19 20:20"));
    // Start minutes round up to ten; 51 to 59 leave the start hour out; past the closing hour nothing is
    // left.
    EXPECT_EQ(sheet->hoursFromDate(midnight, 9, 1).front().minutes.front().time, china("2015-06-19 09:10"));
    // Minute 51 rounds up to 60, which is minute 0 of hour 10.
    EXPECT_EQ(sheet->hoursFromDate(midnight, 9, 51).front().title, "10点");
    // A caller has to test for an empty result before it takes the first or last hour.
    EXPECT_TRUE(sheet->hoursFromDate(midnight, 21, 0).empty());
}

TEST_F(AppointmentPicker, DayListIsBuiltOnceFromTheClockOfTheFirstRequest) {
    setNow("2015-06-18 10:07");
    auto sheet = std::make_shared<ZOPPickerView>();
    const auto before = summary(sheet->datasource());
    // A list built now, at 13:07, would start at 13:40; the sheet has to go on offering 10:40.
    TestDriver::advance(3 * 3600);
    EXPECT_EQ(summary(sheet->datasource()), before);
}

TEST_F(AppointmentPicker, LayoutOfTheSheet) {
    auto sheet = std::make_shared<ZOPPickerView>();
    EXPECT_EQ(sheet->frame(), ui::Rect(0, 0, 375, 667));
    // Stacked from the bottom edge: 667 - 216 = 451 for the wheels, and 451 - 45 = 406 for the
    // bar. The cover view takes the 406 points left above.
    EXPECT_EQ(sheet->pickerView().frame(), ui::Rect(0, 451, 375, 216));
    EXPECT_EQ(sheet->barView().frame(), ui::Rect(0, 406, 375, 45));
    EXPECT_EQ(sheet->cancelButton().frame(), ui::Rect(10, 10, 60, 25));
    EXPECT_EQ(sheet->doneButton().frame(), ui::Rect(305, 10, 60, 25));
    // Fills the gap between the buttons, from 10 + 60 = 70 to 305, which is 235 wide.
    EXPECT_EQ(sheet->centerSpaceLabel().frame(), ui::Rect(70, 10, 235, 25));
    EXPECT_EQ(sheet->coverView().frame(), ui::Rect(0, 0, 375, 406));
    EXPECT_EQ(sheet->cancelButton().contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Left);
    EXPECT_EQ(sheet->doneButton().contentHorizontalAlignment(), ui::ContentHorizontalAlignment::Right);
    EXPECT_EQ(sheet->commonetSelectRows(), (std::vector<std::int64_t>{0, 0, 0}));
}

TEST_F(AppointmentPicker, HintFollowsTheLead) {
    // The -1 comes last, after the hint for two hours, so its text has to be chosen anew and
    // cannot be left over from the first entry.
    const std::vector<std::pair<std::int64_t, std::string>> hints{{0, "至少提前30分钟预约"},
                                                                  {1, "至少提前1小时预约"},
                                                                  {2, "至少提前2小时预约"},
                                                                  {-1, "至少提前30分钟预约"}};
    auto sheet = std::make_shared<ZOPPickerView>();
    EXPECT_EQ(sheet->centerSpaceLabel().text(), "至少提前30分钟预约");
    for (const auto& [hours, hint] : hints) {
        sheet->setDelivery_hours(hours);
        EXPECT_EQ(sheet->centerSpaceLabel().text(), hint) << hours;
    }
}

TEST_F(AppointmentPicker, SlidesUpWithThreeWheels) {
    setNow("2015-06-18 10:07");
    auto sheet = std::make_shared<ZOPPickerView>();
    sheet->show();
    EXPECT_EQ(sheet->superview(), &window);
    // The sheet's frame is moved as a whole, so at the start its drawn top is at the bottom edge
    // of the screen.
    EXPECT_EQ(sheet->layer().presentation().frame().origin.y, 667);
    TestDriver::advance(0.51);
    EXPECT_EQ(sheet->frame(), ui::Rect(0, 0, 375, 667));
    window.layoutIfNeeded();
    // Two days, the hours 10 to 19, and the minutes 40 and 50 of hour 10.
    EXPECT_EQ(wheelRows(*sheet), (std::vector<std::int64_t>{2, 10, 2}));
    // The day wheel takes 150 of the 375 points and the other two share the rest: (375 - 150) / 2
    // = 112.5.
    EXPECT_EQ(sheet->pickerView().rowSizeForComponent(0).width, 150);
    EXPECT_EQ(sheet->pickerView().rowSizeForComponent(1).width, 112.5);
    EXPECT_EQ(sheet->pickerView().rowSizeForComponent(2).width, 112.5);
    EXPECT_EQ(title(*sheet, 1, 0), "明天");
    EXPECT_EQ(title(*sheet, 0, 1), "10点");
    EXPECT_EQ(title(*sheet, 1, 2), "50分");
}

TEST_F(AppointmentPicker, TurningAWheelResetsTheWheelsAfterIt) {
    auto sheet = show();
    // Row 3 is hour 13, a full hour, so the minute wheel grows from 2 rows to 6.
    tapRowBelow(*sheet, 1, 3);
    EXPECT_EQ(wheelRows(*sheet), (std::vector<std::int64_t>{2, 10, 6}));
    tapRowBelow(*sheet, 2, 2);
    EXPECT_EQ(wheelSelection(*sheet), (std::vector<std::int64_t>{0, 3, 2}));
    // Another hour: the minutes start over.
    tapRowBelow(*sheet, 1, -3);
    EXPECT_EQ(wheelSelection(*sheet), (std::vector<std::int64_t>{0, 0, 0}));
    // Back at hour 10 there are two minutes again, and a minute row of 2 would have been out of
    // range.
    EXPECT_EQ(wheelRows(*sheet), (std::vector<std::int64_t>{2, 10, 2}));
    // Moves both later wheels off row 0 again, as otherwise the reset by the day wheel could not
    // be seen.
    tapRowBelow(*sheet, 1, 3);
    tapRowBelow(*sheet, 2, 2);
    // Another day: hours and minutes start over and show that day's slots.
    tapRowBelow(*sheet, 0, 1);
    EXPECT_EQ(wheelSelection(*sheet), (std::vector<std::int64_t>{1, 0, 0}));
    // The sheet's own record of the rows has to agree with the wheels, not just the wheels among
    // themselves.
    EXPECT_EQ(sheet->commonetSelectRows(), (std::vector<std::int64_t>{1, 0, 0}));
    // Tomorrow is open from 8 to 19, hence 12 hours with six minutes each.
    EXPECT_EQ(wheelRows(*sheet), (std::vector<std::int64_t>{2, 12, 6}));
    EXPECT_EQ(title(*sheet, 0, 1), "8点");
    EXPECT_EQ(title(*sheet, 0, 2), "0分");
    EXPECT_TRUE(recorder->done.empty());
}

TEST_F(AppointmentPicker, DoneReportsTheSelectedSlotAndCloses) {
    auto sheet = show();
    // The wheels are turned from left to right, because turning the day or the hour would undo a
    // choice made after it. Rows 1, 2 and 3 stand for tomorrow, hour 8 + 2 = 10 and minute 30.
    tapRowBelow(*sheet, 0, 1);
    tapRowBelow(*sheet, 1, 2);
    tapRowBelow(*sheet, 2, 3);
    ASSERT_TRUE(TestDriver::tap(sheet->doneButton()));
    // Checked before the clock moves, so the report has to come with the tap and not at the end of
    // the slide.
    EXPECT_EQ(recorder->done, std::vector<double>{china("2015-06-19 10:30")});
    // The steps fall on either side of the end of the half-second slide: attached at 0.25 s, gone
    // at 0.51 s.
    TestDriver::advance(0.25);
    EXPECT_TRUE(sheet->superview() != nullptr);
    TestDriver::advance(0.26);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_EQ(sheet->frame().origin.y, 667);
}

TEST_F(AppointmentPicker, DoneWithoutAnySlotOnlyCloses) {
    // Closing at 7 comes before the opening at 8, so no day has a slot and even the day wheel is
    // empty.
    auto sheet = show([](ZOPPickerView& s) { s.setEndHour(7); });
    EXPECT_EQ(wheelRows(*sheet), (std::vector<std::int64_t>{0, 0, 0}));
    // With nothing selected to look up, the tap has to close the sheet without reading a slot.
    ASSERT_TRUE(TestDriver::tap(sheet->doneButton()));
    TestDriver::advance(0.51);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_TRUE(recorder->done.empty());
}

TEST_F(AppointmentPicker, DoneAfterTheDelegateWentAwayOnlyCloses) {
    auto sheet = show();
    // Drops the fixture's reference to the delegate between showing the sheet and confirming, so
    // the tests's recorder can't be consulted afterwards.
    recorder.reset();
    ASSERT_TRUE(TestDriver::tap(sheet->doneButton()));
    TestDriver::advance(0.51);
    EXPECT_EQ(sheet->superview(), nullptr);
}

TEST_F(AppointmentPicker, CancelAndATapAboveTheBarTellNobody) {
    for (const bool above : {false, true}) {
        auto sheet = show();
        // A choice is pending when the sheet closes, so silence can't be put down to an untouched
        // wheel.
        tapRowBelow(*sheet, 1, 2);
        if (above) {
            // At y = 200 the point is above the bar's top at 406, on the cover view.
            ASSERT_TRUE(TestDriver::tapAt(window, {187, 200}));
        } else {
            ASSERT_TRUE(TestDriver::tap(sheet->cancelButton()));
        }
        TestDriver::advance(0.25);
        EXPECT_NE(sheet->superview(), nullptr) << above;
        TestDriver::advance(0.26);
        EXPECT_EQ(sheet->superview(), nullptr) << above;
    }
    // Both rounds report to the same recorder, so a call from either would show here.
    EXPECT_TRUE(recorder->done.empty());
}

TEST(Shots, AppointmentPicker) {
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
    auto root = std::make_shared<ui::View>();
    root->setBackgroundColor(ui::Color::rgb255(247, 247, 240));
    window.setRootView(root);
    struct Look {
        std::string now;
        std::function<void(ZOPPickerView&)> inputs;
        std::string name;
    };
    // The second look adds two hours to 19:35, which passes the closing time and brings up days
    // titled by date. The third closes before it opens and shows the empty wheels.
    const std::vector<Look> looks{
        {"2015-06-18 10:07", nullptr, "appointment_picker"},
        {"2015-06-18 19:35", [](ZOPPickerView& s) { s.setDelivery_hours(2); }, "appointment_picker_by_date"},
        {"2015-06-18 10:07", [](ZOPPickerView& s) { s.setEndHour(7); }, "appointment_picker_no_slots"}};
    for (const auto& [now, inputs, name] : looks) {
        setNow(now);
        auto sheet = std::make_shared<ZOPPickerView>();
        if (inputs) inputs(*sheet);
        sheet->show();
        window.layoutIfNeeded();
        // Longer than the half-second slide, so the picture shows the sheet at rest.
        TestDriver::advance(0.6);
        EXPECT_NE(TestDriver::findText(window, "确定"), nullptr);
        EXPECT_TRUE(host::Screenshot::writeShot(window, name));
        // Clears this sheet and its pending work before the next look is drawn on the same window.
        sheet->remove();
        core::RunLoop::main().runUntilIdle(5);
    }
}

}  // namespace
