/*
 * Turns epoch seconds into the date texts of the screens. Pattern texts go through
 * formattedDateWithFormat and the relative ones through the calendar fields of chinaClock; both
 * take their zone from zone(), so they agree on where a day begins. Day markers and relative times
 * are measured against the device clock, so a wrong clock shifts them while the plain dates stay
 * right.
 */
#include "app/Foundation/LWDateUtil.h"

#include "app/Foundation/Categories/NSDate+Extend.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"

#include <fmt/format.h>

#include <cmath>
#include <tuple>

namespace {

// GMT+8 is a fixed offset without daylight saving, so adding this to a time lands on the next
// calendar day at the same hour.
constexpr std::int64_t kDay = 86400;

// Day markers and relative times as screens show them.
constexpr const char* kToday = "(今天)";
constexpr const char* kTomorrow = "(明天)";
constexpr const char* kDayAfterTomorrow = "(后天)";
constexpr const char* kJustNow = "刚刚";
constexpr const char* kMinutesAgo = "{}分钟前";
constexpr const char* kTodayAt = "今天 {}:{:02}";
constexpr const char* kYesterdayAt = "昨天 {}:{:02}";
constexpr const char* kMonthDayAt = "{}月{}日 {}:{:02}";
constexpr const char* kDateAt = "{}-{:02}-{:02} {}:{:02}";

// The device clock truncated to whole seconds.
std::int64_t nowSeconds() {
    return static_cast<std::int64_t>(std::floor(core::RunLoop::main().epochSeconds()));
}

std::string china(std::int64_t seconds, const std::string& pattern) {
    return LWDateUtil::formattedDateWithFormat(pattern, static_cast<double>(seconds));
}

DateComponents chinaClock(std::int64_t seconds) {
    return componentsInTimeZone(static_cast<double>(seconds), LWDateUtil::zone());
}

}  // namespace

core::TimeZone LWDateUtil::zone() {
    return core::TimeZone::gmt8();
}

std::string LWDateUtil::dateStringWithSeconds(std::int64_t seconds, const std::string& pattern) {
    return china(seconds, pattern);
}

std::string LWDateUtil::formattedDateWithFormat(const std::string& pattern, double date) {
    return core::DateFormatter::format(date, pattern, zone());
}

std::optional<double> LWDateUtil::dateWithString(const std::string& text, const std::string& pattern) {
    return core::DateFormatter::parse(text, pattern, zone());
}

std::string LWDateUtil::dateStringYMDWithSeconds(std::int64_t seconds) {
    return china(seconds, "yy年MM月dd日");
}
std::string LWDateUtil::dateStringMDWithSeconds(std::int64_t seconds) {
    return china(seconds, "MM月dd日");
}
std::string LWDateUtil::dateStringMDHMWithSeconds(std::int64_t seconds) {
    return china(seconds, "MM月dd日 HH:mm");
}
std::string LWDateUtil::dateStringYMDHMSWithSeconds(std::int64_t seconds) {
    return china(seconds, "yyyy-MM-dd HH:mm:ss");
}
std::string LWDateUtil::dateStringYMDLineWithSeconds(std::int64_t seconds) {
    return china(seconds, "yyyy-MM-dd");
}
std::string LWDateUtil::dateStringHMWithSeconds(std::int64_t seconds) {
    return china(seconds, "HH:mm");
}
std::string LWDateUtil::dateStringHMSWithSeconds(std::int64_t seconds) {
    return china(seconds, "HH:mm:ss");
}

std::string LWDateUtil::dateStringMDWeekWithSeconds(std::int64_t seconds) {
    return china(seconds, "MM-dd") + compareSeconds(seconds);
}

std::string LWDateUtil::compareSeconds(std::int64_t seconds) {
    const std::string day = dateStringYMDWithSeconds(seconds);
    // Read once, so that the three comparisons share one moment even when midnight passes between
    // them. Days are compared as formatted dates, not by distance: at 23:00 a time 2 hours ahead
    // is already tomorrow, and one 26 hours ahead is the day after.
    const std::int64_t now = nowSeconds();
    if (day == dateStringYMDWithSeconds(now)) return kToday;
    if (day == dateStringYMDWithSeconds(now + kDay)) return kTomorrow;
    if (day == dateStringYMDWithSeconds(now + 2 * kDay)) return kDayAfterTomorrow;
    return "";
}

bool LWDateUtil::secondsIsToday(std::int64_t seconds) {
    const DateComponents time = chinaClock(seconds);
    const DateComponents today = chinaClock(nowSeconds());
    // Year and month count too, because the time may lie at any distance from now: the 18th of
    // another month has the same day number.
    return time.year == today.year && time.month == today.month && time.day == today.day;
}

std::string LWDateUtil::dateStringKaiQiangWithSeconds(std::int64_t seconds) {
    return secondsIsToday(seconds) ? dateStringHMWithSeconds(seconds) : dateStringMDWithSeconds(seconds);
}

std::string LWDateUtil::cAPIDateToStringWithSeconds(std::int64_t seconds) {
    const std::int64_t now = nowSeconds();
    const std::int64_t elapsed = now - seconds;
    const DateComponents time = chinaClock(seconds);
    const DateComponents today = chinaClock(now);
    // A time ahead of the device clock makes elapsed negative and also reads as just now.
    if (elapsed < 60) return kJustNow;
    // Whole minutes, rounded down: 359 seconds give 5 and 3599 give 59.
    if (elapsed < 3600) return fmt::format(fmt::runtime(kMinutesAgo), elapsed / 60);
    // Separates yesterday from the day before once more than 24 hours have passed. At 10:00, 9:00
    // yesterday is 25 hours old and earlier in the day, so it reads as yesterday; 11:00 two days
    // ago is 47 hours old but later in the day, so it gets the month and day.
    const bool earlierTimeOfDay =
        std::tie(time.hour, time.minute, time.second) < std::tie(today.hour, today.minute, today.second);
    if (elapsed < kDay || (elapsed < 2 * kDay && earlierTimeOfDay)) {
        // Within 24 hours an equal day number can only mean the same date, so month and year need
        // no test. At 1:00, a time of 23:30 is 90 minutes old but has another day number and reads
        // as yesterday.
        const bool sameDay = elapsed < kDay && time.day == today.day;
        return fmt::format(fmt::runtime(sameDay ? kTodayAt : kYesterdayAt), time.hour, time.minute);
    }
    // The calendar year decides, not the age: on 2 January a time from 30 December is only three
    // days old, yet it falls through to the form with the year.
    if (time.year == today.year) {
        return fmt::format(fmt::runtime(kMonthDayAt), time.month, time.day, time.hour, time.minute);
    }
    return fmt::format(fmt::runtime(kDateAt), time.year, time.month, time.day, time.hour, time.minute);
}

std::string LWDateUtil::getCurrentTimestampString() {
    return fmt::format("{}", nowSeconds() * 1000);
}
