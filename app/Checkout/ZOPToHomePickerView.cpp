/*
 * Builds the two wheels of the picker, days beside the time ranges of the chosen day, and reports
 * the picked range to the delegate. The day list is lazy: pickerData() runs buildPickerData() when
 * there is no list yet, and that hands hoursFromDate to ZOPPickerDays::build as the maker of a
 * day's ranges. The row pair in commonetSelectRows() is the shared state, written by the wheel
 * callback and read by selectedDay() and doneClick(). Once built, the list is kept, so inputs
 * changed later do not alter it.
 */
#include "app/Checkout/ZOPToHomePickerView.h"

#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/Widgets/ZOPPickerDays.h"
#include "app/Manager/ZOPResidentState.h"
#include "platform/ui/views/Screen.h"

namespace {

// In minutes: a start at 09:41 moves to 09:50, while 09:40 stays.
constexpr std::int64_t kRounding = 10;
// The two shares add up to 1, so the wheels together fill the screen's width.
constexpr double kDayWheelShare = 0.45;
constexpr double kTimeWheelShare = 0.55;

std::int64_t whole(double seconds) {
    return static_cast<std::int64_t>(seconds);
}

}  // namespace

ZOPToHomePickerView::ZOPToHomePickerView() {
    centerSpaceLabel().setText("");
    // Two entries are needed from the start, because pickerViewDidSelectRow writes both by index
    // without checking the size.
    setCommonetSelectRows({0, 0});
}

std::vector<ZOPToHomePickerView::Day>& ZOPToHomePickerView::pickerData() {
    if (!pickerData_) buildPickerData();
    return *pickerData_;
}

void ZOPToHomePickerView::buildPickerData() {
    // Has to run before the hours are read below; a sale_time_begin() of zero leaves them as they
    // were set.
    if (sale_time_begin() != 0) takeWindowFromSaleTimes();
    // A variable and not a plain argument, because build can raise the count; the result is stored
    // back after the call.
    std::int64_t days = delivery_days();
    // The server's clock: placing checks the chosen time against it.
    pickerData_ = ZOPPickerDays::build<Day>(
        static_cast<double>(ZOPResidentState::serverNow()), leadSeconds(), beginHour() * 60 + beginMinute(),
        endHour() * 60 + endMinute(), days,
        [this](double midnight, auto... start) { return hoursFromDate(midnight, start...); });
    setDelivery_days(days);
    if (pickerData_->empty()) centerSpaceLabel().setText(kNoServiceText);
}

// Chosen when build passes no start time: the lambda's empty pack leaves just the midnight, and
// the day runs from the opening.
std::vector<ZOPToHomePickerView::Slot> ZOPToHomePickerView::hoursFromDate(double midnight) const {
    return hoursFromDate(midnight, beginHour(), beginMinute());
}

std::vector<ZOPToHomePickerView::Slot> ZOPToHomePickerView::hoursFromDate(double midnight,
                                                                          std::int64_t iStart,
                                                                          std::int64_t jStart) const {
    // 41 becomes 41 + (10 - 1) = 50. 55 becomes 60, which needs no carry because the next sum
    // counts in minutes: 9:60 gives 600 minutes, or 10:00.
    if (jStart % kRounding != 0) jStart += kRounding - jStart % kRounding;
    // A range of no length would never end the day.
    const std::int64_t interval = interval_time_ > 0 ? interval_time_ : kDefaultInterval;
    const double step = static_cast<double>(interval * 60);
    double start = midnight + static_cast<double>((iStart * 60 + jStart) * 60);
    const double end = midnight + static_cast<double>((endHour() * 60 + endMinute()) * 60);
    std::vector<Slot> slots;
    // A range has to end by the closing. With 30-minute ranges from 17:10 and a closing at 18:00,
    // 17:10~17:40 fits, then 17:40 is past 17:30 and the loop ends, so the last 20 minutes are not
    // offered.
    while (start <= end - step) {
        slots.push_back({LWDateUtil::dateStringHMWithSeconds(whole(start)) + "~" +
                             LWDateUtil::dateStringHMWithSeconds(whole(start + step)),
                         start, start + step});
        start += step;
    }
    return slots;
}

// Not const, since pickerData() may have to build the list first. Callers check for null, which
// covers an empty list.
const ZOPToHomePickerView::Day* ZOPToHomePickerView::selectedDay() {
    return ZOPPickerDays::at(pickerData(), commonetSelectRows().empty() ? 0 : commonetSelectRows()[0]);
}

void ZOPToHomePickerView::doneClick() {
    // Runs whatever follows, so the button also dismisses a picker that has no range to report.
    remove();
    const auto delegate = delegete().lock();
    if (!delegate || pickerData().empty()) return;
    const Day* day = selectedDay();
    if (day == nullptr) return;
    const Slot* slot =
        ZOPPickerDays::at(day->hours, commonetSelectRows().size() > 1 ? commonetSelectRows()[1] : 0);
    if (slot != nullptr) delegate->pickerViewDoneWithBeginDate(slot->beginDate, slot->endDate);
}

std::int64_t ZOPToHomePickerView::numberOfComponentsInPickerView(ui::PickerView&) {
    return 2;
}

std::int64_t ZOPToHomePickerView::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t component) {
    if (component == 0) return static_cast<std::int64_t>(pickerData().size());
    const Day* day = selectedDay();
    // The second wheel's length depends on the row of the first, so it has to be reloaded whenever
    // the day changes.
    return component == 1 && day != nullptr ? static_cast<std::int64_t>(day->hours.size()) : 0;
}

std::optional<double> ZOPToHomePickerView::pickerViewWidthForComponent(ui::PickerView&,
                                                                       std::int64_t component) {
    return ui::Screen::bounds().width() * (component == 0 ? kDayWheelShare : kTimeWheelShare);
}

std::optional<std::string> ZOPToHomePickerView::pickerViewTitleForRow(ui::PickerView&, std::int64_t row,
                                                                      std::int64_t component) {
    if (row < 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(row);
    if (component == 0) {
        const auto& days = pickerData();
        if (index < days.size()) return days[index].title;
    } else if (component == 1) {
        const Day* day = selectedDay();
        if (day != nullptr && index < day->hours.size()) return day->hours[index].title;
    }
    return std::nullopt;
}

void ZOPToHomePickerView::pickerViewDidSelectRow(ui::PickerView& picker, std::int64_t row,
                                                 std::int64_t component) {
    if (component < 0 || component > 1) return;
    // Stored before the reload below, which asks for the rows and titles of selectedDay().
    commonetSelectRows()[static_cast<std::size_t>(component)] = row;
    if (component == 0) {
        // The new day can have fewer ranges than the old one, and a kept row could lie past its
        // end.
        commonetSelectRows()[1] = 0;
        picker.reloadComponent(1);
        picker.selectRow(0, 1, true);
    }
}
