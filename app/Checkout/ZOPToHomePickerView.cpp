#include "app/Checkout/ZOPToHomePickerView.h"

#include "app/Foundation/LWDateUtil.h"
#include "app/Manager/ZOPResidentState.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/views/Screen.h"

namespace {

constexpr const char* kToday = "今天";
constexpr const char* kTomorrow = "明天";
constexpr double kDay = 86400.0;
constexpr double kHalfHour = 1800.0;
constexpr std::int64_t kRounding = 10;
// Up to this many days the first two are called "今天" and "明天" rather than by date.
constexpr std::int64_t kNamedDaysUpTo = 2;
constexpr double kDayWheelShare = 0.45;
constexpr double kTimeWheelShare = 0.55;

std::int64_t whole(double seconds) {
    return static_cast<std::int64_t>(seconds);
}

// The China Standard Time midnight of the moment's day: its date formatted and read back.
double chinaMidnight(double moment) {
    return LWDateUtil::dateWithString(LWDateUtil::dateStringWithSeconds(whole(moment), "yyyy/MM/dd"),
                                      "yyyy/MM/dd")
        .value_or(moment);
}

std::int64_t clockNumber(double moment, const char* pattern) {
    return std::stoll(LWDateUtil::dateStringWithSeconds(whole(moment), pattern));
}

}  // namespace

ZOPToHomePickerView::ZOPToHomePickerView() {
    centerSpaceLabel().setText("");
    setCommonetSelectRows({0, 0});
}

std::vector<ZOPToHomePickerView::Day>& ZOPToHomePickerView::pickerData() {
    if (!pickerData_) buildPickerData();
    return *pickerData_;
}

void ZOPToHomePickerView::buildPickerData() {
    if (sale_time_begin() != 0) takeWindowFromSaleTimes();
    const std::int64_t opening = beginHour() * 60 + beginMinute();
    const std::int64_t closing = endHour() * 60 + endMinute();
    // The server's clock: placing checks the chosen time against it.
    const double now = static_cast<double>(ZOPResidentState::serverNow());
    const double lead = delivery_hours() != 0 ? static_cast<double>(delivery_hours()) * 3600.0 : kHalfHour;
    const double earliest = now + lead;
    const std::int64_t hour = clockNumber(earliest, "H");
    const std::int64_t minute = clockNumber(earliest, "m");
    const bool sameDay = clockNumber(earliest, "d") == clockNumber(now, "d");
    const std::int64_t earliestMinutes = hour * 60 + minute;

    std::vector<Day> days;
    if (earliestMinutes >= closing) {
        setDelivery_days(delivery_days() + 1);
    } else {
        Day first;
        first.title = delivery_days() <= kNamedDaysUpTo && sameDay
                          ? std::string(kToday)
                          : LWDateUtil::dateStringMDWithSeconds(whole(earliest));
        const double midnight = chinaMidnight(earliest);
        first.hours =
            earliestMinutes >= opening ? hoursFromDate(midnight, hour, minute) : hoursFromDate(midnight);
        if (first.hours.empty()) {
            setDelivery_days(delivery_days() + 1);
        } else {
            days.push_back(std::move(first));
        }
    }
    for (std::int64_t i = 1; i < delivery_days(); ++i) {
        const double midnight = chinaMidnight(earliest + static_cast<double>(i) * kDay);
        Day day;
        day.title = delivery_days() <= kNamedDaysUpTo && sameDay
                        ? std::string(kTomorrow)
                        : LWDateUtil::dateStringMDWithSeconds(whole(midnight));
        day.hours = hoursFromDate(midnight);
        if (!day.hours.empty()) days.push_back(std::move(day));
    }
    if (days.empty()) centerSpaceLabel().setText(kNoServiceText);
    pickerData_ = std::move(days);
}

std::vector<ZOPToHomePickerView::Slot> ZOPToHomePickerView::hoursFromDate(double midnight) const {
    return hoursFromDate(midnight, beginHour(), beginMinute());
}

std::vector<ZOPToHomePickerView::Slot> ZOPToHomePickerView::hoursFromDate(double midnight,
                                                                          std::int64_t iStart,
                                                                          std::int64_t jStart) const {
    if (jStart % kRounding != 0) jStart += kRounding - jStart % kRounding;
    // A range of no length would never end the day.
    const std::int64_t interval = interval_time_ > 0 ? interval_time_ : kDefaultInterval;
    const double step = static_cast<double>(interval * 60);
    double start = midnight + static_cast<double>((iStart * 60 + jStart) * 60);
    const double end = midnight + static_cast<double>((endHour() * 60 + endMinute()) * 60);
    std::vector<Slot> slots;
    while (start <= end - step) {
        slots.push_back({LWDateUtil::dateStringHMWithSeconds(whole(start)) + "~" +
                             LWDateUtil::dateStringHMWithSeconds(whole(start + step)),
                         start, start + step});
        start += step;
    }
    return slots;
}

const ZOPToHomePickerView::Day* ZOPToHomePickerView::selectedDay() {
    auto& days = pickerData();
    const std::int64_t row = commonetSelectRows().empty() ? 0 : commonetSelectRows()[0];
    if (row < 0 || row >= static_cast<std::int64_t>(days.size())) return nullptr;
    return &days[static_cast<std::size_t>(row)];
}

void ZOPToHomePickerView::doneClick() {
    remove();
    const auto delegate = delegete().lock();
    if (!delegate || pickerData().empty()) return;
    const Day* day = selectedDay();
    const std::int64_t row = commonetSelectRows().size() > 1 ? commonetSelectRows()[1] : 0;
    if (day == nullptr || row < 0 || row >= static_cast<std::int64_t>(day->hours.size())) return;
    const Slot& slot = day->hours[static_cast<std::size_t>(row)];
    delegate->pickerViewDoneWithBeginDate(slot.beginDate, slot.endDate);
}

std::int64_t ZOPToHomePickerView::numberOfComponentsInPickerView(ui::PickerView&) {
    return 2;
}

std::int64_t ZOPToHomePickerView::pickerViewNumberOfRowsInComponent(ui::PickerView&, std::int64_t component) {
    if (component == 0) return static_cast<std::int64_t>(pickerData().size());
    const Day* day = selectedDay();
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
    commonetSelectRows()[static_cast<std::size_t>(component)] = row;
    if (component == 0) {
        commonetSelectRows()[1] = 0;
        picker.reloadComponent(1);
        picker.selectRow(0, 1, true);
    }
}
