#pragma once

// Server times (whole seconds since 1970) as the texts screens show, always in the community's time, China
// Standard Time (GMT+8), whatever the device's zone: the server, the shops and the delivery slots speak it,
// so dates, day markers, "today" and the relative times of notices and posts all count its days. The
// program makes it the platform's default zone at start. Also the request timestamp. Stateless and safe
// from any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/TimeZone.h"

class LWDateUtil {
  public:
    // The community's zone: GMT+8.
    static core::TimeZone zone();

    // The time formatted with the Unicode date pattern in GMT+8.
    static std::string dateStringWithSeconds(std::int64_t seconds, const std::string& pattern);
    static std::string formattedDateWithFormat(const std::string& pattern, double date);
    // The date the whole text gives under the pattern in GMT+8, or nothing when it does not parse.
    static std::optional<double> dateWithString(const std::string& text, const std::string& pattern);

    static std::string dateStringYMDWithSeconds(std::int64_t seconds);      // "yy年MM月dd日"
    static std::string dateStringMDWithSeconds(std::int64_t seconds);       // "MM月dd日"
    static std::string dateStringMDHMWithSeconds(std::int64_t seconds);     // "MM月dd日 HH:mm"
    static std::string dateStringYMDHMSWithSeconds(std::int64_t seconds);   // "yyyy-MM-dd HH:mm:ss"
    static std::string dateStringYMDLineWithSeconds(std::int64_t seconds);  // "yyyy-MM-dd"
    static std::string dateStringHMWithSeconds(std::int64_t seconds);       // "HH:mm"
    static std::string dateStringHMSWithSeconds(std::int64_t seconds);      // "HH:mm:ss"
    // "MM-dd" followed by compareSeconds(): 06-18(明天), 06-25.
    static std::string dateStringMDWeekWithSeconds(std::int64_t seconds);

    // "(今天)", "(明天)", "(后天)" when the time's GMT+8 day is today, tomorrow or the day after; else "".
    static std::string compareSeconds(std::int64_t seconds);
    // True when the time falls on today's date in GMT+8.
    static bool secondsIsToday(std::int64_t seconds);
    // "HH:mm" for a time today, else "MM月dd日".
    static std::string dateStringKaiQiangWithSeconds(std::int64_t seconds);
    // The relative time in GMT+8: 刚刚, 5分钟前, 今天 9:05, 昨天 23:30, 6月18日 9:05, 2015-06-18 9:05.
    static std::string cAPIDateToStringWithSeconds(std::int64_t seconds);
    // The current time in milliseconds: whole seconds times 1000, so it always ends in "000".
    static std::string getCurrentTimestampString();
};
