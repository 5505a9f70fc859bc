/*
 * Reads clocks and cuts midnights in one China time zone, fetched on first use and then reused,
 * and picks the titles for the day list that the header's template builds.
 */
#include "app/Foundation/Widgets/ZOPPickerDays.h"

#include <cmath>

#include "app/Foundation/Categories/NSDate+Extend.h"
#include "app/Foundation/LWDateUtil.h"
#include "platform/core/TimeZone.h"

namespace {

constexpr const char* kToday = "今天";
constexpr const char* kTomorrow = "明天";
// Up to this many days the first two are called "今天" and "明天" rather than by date.
constexpr std::int64_t kNamedDaysUpTo = 2;

const core::TimeZone& china() {
    static const core::TimeZone zone = LWDateUtil::zone();
    return zone;
}

}  // namespace

ZOPPickerDays::Start ZOPPickerDays::startOf(double now, double earliest) {
    const DateComponents nowClock = componentsInTimeZone(now, china());
    const DateComponents earliestClock = componentsInTimeZone(earliest, china());
    return {earliestClock.hour, earliestClock.minute, earliestClock.day == nowClock.day};
}

double ZOPPickerDays::midnightOf(double moment) {
    // Shifts to local time, cuts to whole days and shifts back: with an offset of 28800, 60000
    // becomes 88800, then 86400, then 57600.
    const double offset = china().secondsFromGMT(moment);
    return std::floor((moment + offset) / kDay) * kDay - offset;
}

std::string ZOPPickerDays::titleOf(double moment, std::int64_t days, bool isToday, bool first) {
    // When the first day was skipped, a count of two has already become three here, so the
    // remaining days go by date.
    if (days <= kNamedDaysUpTo && isToday) return first ? kToday : kTomorrow;
    return LWDateUtil::dateStringMDWithSeconds(static_cast<std::int64_t>(std::floor(moment)));
}
