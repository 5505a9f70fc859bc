#pragma once

// Calendar tests on dates in the Gregorian calendar of the default zone (core::TimeZone::defaultZone(), which
// the program sets to the community's at start). A date is seconds since 1970.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/TimeZone.h"

struct DateComponents {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    std::int64_t hour = 0;
    std::int64_t minute = 0;
    std::int64_t second = 0;
    bool operator==(const DateComponents&) const = default;
};

// Units of dateComponents(); combine with |.
enum CalendarUnit : unsigned {
    CalendarUnitYear = 1u << 2,
    CalendarUnitMonth = 1u << 3,
    CalendarUnitDay = 1u << 4,
    CalendarUnitHour = 1u << 5,
    CalendarUnitMinute = 1u << 6,
    CalendarUnitSecond = 1u << 7,
};

// Seconds since 1970 as "%.0f" (rounded to the nearest second).
std::string timestamp(double date);
// Year, month, day, hour, minute and second of the date in the default zone (or in `zone`).
DateComponents components(double date);
DateComponents componentsInTimeZone(double date, const core::TimeZone& zone);
// True when the date's year is the current year.
bool isThisYear(double date);
// The date cut to midnight of its day; nothing when that midnight does not exist in the zone.
std::optional<double> ymdDate(double date);
// True when the date's calendar day plus `days` days is today (across month and year ends).
bool calWithValue(double date, std::int64_t days);
bool isToday(double date);
bool isYesToday(double date);
// The difference from one date to the other in the units asked for, largest first, by the calendar.
DateComponents dateComponents(unsigned unitFlags, double from, double to);
