/*
 * Does calendar arithmetic on dates held as epoch seconds. A date is first shifted by its zone's
 * offset into wall-clock seconds, and days, months and differences are then worked out on that
 * number as if it were GMT. The public functions supply the default zone, except where the caller
 * passes one. Comparisons with the present take the time from the main run loop.
 */
#include "app/Foundation/Categories/NSDate+Extend.h"

#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t kDay = 86400;

double now() {
    return core::RunLoop::main().epochSeconds();
}

// The wall-clock time of the zone, in seconds counted as if that wall clock were GMT.
std::int64_t wallSeconds(double date, const core::TimeZone& zone) {
    // Floors instead of truncating, so -0.5 belongs to second -1.
    const auto seconds = static_cast<std::int64_t>(std::floor(date));
    return seconds + zone.secondsFromGMT(static_cast<double>(seconds));
}

// Rounds towards negative infinity, where plain division rounds towards zero: -1 over 86400 gives
// -1, which puts times before 1970 on the right day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

year_month_day civilDay(std::int64_t wall) {
    return year_month_day{sys_days{days{floorDiv(wall, kDay)}}};
}

DateComponents breakDown(std::int64_t wall) {
    const year_month_day ymd = civilDay(wall);
    // Lies in 0 to 86399 even before 1970: wall -1 gives 86399, that is 23:59:59 on 31 December
    // 1969.
    const std::int64_t inDay = wall - floorDiv(wall, kDay) * kDay;
    return {static_cast<int>(ymd.year()),
            static_cast<unsigned>(ymd.month()),
            static_cast<unsigned>(ymd.day()),
            inDay / 3600,
            inDay / 60 % 60,
            inDay % 60};
}

// `months` months later on the wall clock, the day clamped to the length of the target month.
std::int64_t addMonths(std::int64_t wall, std::int64_t months) {
    const year_month_day ymd = civilDay(wall);
    const std::int64_t inDay = wall - floorDiv(wall, kDay) * kDay;
    // Counts months from year 0 so that a carry into another year needs no special case. January
    // 2023 plus 1 gives 24277, which splits into year 2023 and remainder 1, February.
    const std::int64_t index =
        static_cast<int>(ymd.year()) * 12 + (static_cast<unsigned>(ymd.month()) - 1) + months;
    const std::chrono::year year{static_cast<int>(floorDiv(index, 12))};
    const std::chrono::month month{static_cast<unsigned>(index - floorDiv(index, 12) * 12 + 1)};
    const auto last = std::chrono::year_month_day_last{year, std::chrono::month_day_last{month}}.day();
    // 31 January plus one month becomes 28 February, or 29 in a leap year; the time of day is
    // kept.
    const std::chrono::day day = std::min(ymd.day(), last);
    return sys_days{year_month_day{year, month, day}}.time_since_epoch().count() * kDay + inDay;
}

// The most whole steps of `monthsPerStep` months that, added after `months` months to `from`, do not pass
// `to` (from <= to). Steps are counted from `from` itself, so a clamped month end does not drift.
std::int64_t wholeSteps(std::int64_t from, std::int64_t to, std::int64_t months, std::int64_t monthsPerStep) {
    const year_month_day a = civilDay(from);
    const year_month_day b = civilDay(to);
    const std::int64_t monthSpan = (static_cast<int>(b.year()) - static_cast<int>(a.year())) * 12 +
                                   (static_cast<int>(static_cast<unsigned>(b.month())) -
                                    static_cast<int>(static_cast<unsigned>(a.month()))) -
                                   months;
    // Starts one step above the calendar estimate and walks back while the result passes `to`.
    // From 31 January to 28 February 2023 at the same time it tries 2, which passes, and settles
    // on 1.
    std::int64_t steps = std::max<std::int64_t>(0, monthSpan / monthsPerStep + 1);
    while (steps > 0 && addMonths(from, months + steps * monthsPerStep) > to) --steps;
    return steps;
}

// Needs from <= to. Larger units take their share first and the rest passes down; a unit not asked
// for is left to the smaller ones. 90061 seconds give 1 day, 1 hour, 1 minute and 1 second, but
// 1501 minutes when only minutes are asked for, the last second being dropped.
DateComponents forwardDifference(unsigned units, std::int64_t from, std::int64_t to) {
    DateComponents result;
    std::int64_t months = 0;
    if (units & CalendarUnitYear) {
        result.year = wholeSteps(from, to, months, 12);
        months += result.year * 12;
    }
    if (units & CalendarUnitMonth) {
        result.month = wholeSteps(from, to, months, 1);
        months += result.month;
    }
    // Not negative, because the whole steps never pass `to`.
    std::int64_t rest = to - addMonths(from, months);
    if (units & CalendarUnitDay) {
        result.day = rest / kDay;
        rest -= result.day * kDay;
    }
    if (units & CalendarUnitHour) {
        result.hour = rest / 3600;
        rest -= result.hour * 3600;
    }
    if (units & CalendarUnitMinute) {
        result.minute = rest / 60;
        rest -= result.minute * 60;
    }
    if (units & CalendarUnitSecond) result.second = rest;
    return result;
}

}  // namespace

// Rounds to the nearest second, where the component functions floor: 1.7 gives "2".
std::string timestamp(double date) {
    return fmt::format("{:.0f}", date);
}

DateComponents componentsInTimeZone(double date, const core::TimeZone& zone) {
    return breakDown(wallSeconds(date, zone));
}

DateComponents components(double date) {
    return componentsInTimeZone(date, core::TimeZone::defaultZone());
}

bool isThisYear(double date) {
    return components(date).year == components(now()).year;
}

// Formatting keeps only the date, so parsing it back loses the time of day. Both directions must
// use the same zone, or the day could shift.
std::optional<double> ymdDate(double date) {
    const core::TimeZone zone = core::TimeZone::defaultZone();
    return core::DateFormatter::parse(core::DateFormatter::format(date, "yyyy-MM-dd", zone), "yyyy-MM-dd",
                                      zone);
}

// Compares calendar days, so the last day of a month is "yesterday" on the first of the next.
bool calWithValue(double date, std::int64_t days) {
    const core::TimeZone zone = core::TimeZone::defaultZone();
    // Shifts the date, not today: a value of 1 asks whether the day after `date` is today, and a
    // negative value tests for future days.
    const auto day = sys_days{civilDay(wallSeconds(date, zone))} + std::chrono::days{days};
    return day == sys_days{civilDay(wallSeconds(now(), zone))};
}

bool isToday(double date) {
    return calWithValue(date, 0);
}

bool isYesToday(double date) {
    return calWithValue(date, 1);
}

// Works on wall-clock seconds, so a day across a daylight-saving change still counts as 24 hours.
DateComponents dateComponents(unsigned unitFlags, double from, double to) {
    const core::TimeZone zone = core::TimeZone::defaultZone();
    const std::int64_t a = wallSeconds(from, zone);
    const std::int64_t b = wallSeconds(to, zone);
    if (a <= b) return forwardDifference(unitFlags, a, b);
    // With the dates reversed, the difference is counted forward from the earlier one and every
    // part negated: 28 February to 31 January 2023 gives -1 month.
    DateComponents back = forwardDifference(unitFlags, b, a);
    return {-back.year, -back.month, -back.day, -back.hour, -back.minute, -back.second};
}
