#include "app/Foundation/LWDateUtil.h"

#include "app/Foundation/Categories/NSDate+Extend.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TimeZone.h"

#include <fmt/format.h>

#include <cmath>
#include <tuple>

namespace {

constexpr std::int64_t kDay = 86400;

// The device clock truncated to whole seconds.
std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(core::RunLoop::main().epochSeconds())); }

std::string china(std::int64_t seconds, const std::string& pattern) {
    return core::DateFormatter::format(static_cast<double>(seconds), pattern, core::TimeZone::gmt8());
}

}  // namespace

std::string LWDateUtil::dateStringWithSeconds(std::int64_t seconds, const std::string& pattern) {
    return china(seconds, pattern);
}

std::string LWDateUtil::formattedDateWithFormat(const std::string& pattern, double date) {
    return core::DateFormatter::format(date, pattern, core::TimeZone::gmt8());
}

std::optional<double> LWDateUtil::dateWithString(const std::string& text, const std::string& pattern) {
    return core::DateFormatter::parse(text, pattern, core::TimeZone::gmt8());
}

std::string LWDateUtil::dateStringYMDWithSeconds(std::int64_t seconds) { return china(seconds, "yy年MM月dd日"); }
std::string LWDateUtil::dateStringMDWithSeconds(std::int64_t seconds) { return china(seconds, "MM月dd日"); }
std::string LWDateUtil::dateStringMDHMWithSeconds(std::int64_t seconds) { return china(seconds, "MM月dd日 HH:mm"); }
std::string LWDateUtil::dateStringYMDHMSWithSeconds(std::int64_t seconds) {
    return china(seconds, "yyyy-MM-dd HH:mm:ss");
}
std::string LWDateUtil::dateStringYMDLineWithSeconds(std::int64_t seconds) { return china(seconds, "yyyy-MM-dd"); }
std::string LWDateUtil::dateStringHMWithSeconds(std::int64_t seconds) { return china(seconds, "HH:mm"); }
std::string LWDateUtil::dateStringHMSWithSeconds(std::int64_t seconds) { return china(seconds, "HH:mm:ss"); }

std::string LWDateUtil::dateStringMDWeekWithSeconds(std::int64_t seconds) {
    return china(seconds, "MM-dd") + compareSeconds(seconds);
}

std::string LWDateUtil::compareSeconds(std::int64_t seconds) {
    const std::string day = dateStringYMDWithSeconds(seconds);
    const std::int64_t now = nowSeconds();
    if (day == dateStringYMDWithSeconds(now)) return "(今天)";
    if (day == dateStringYMDWithSeconds(now + kDay)) return "(明天)";
    if (day == dateStringYMDWithSeconds(now + 2 * kDay)) return "(后天)";
    return "";
}

bool LWDateUtil::secondsIsToday(std::int64_t seconds) {
    const DateComponents time = components(static_cast<double>(seconds));
    const DateComponents today = components(static_cast<double>(nowSeconds()));
    return time.year == today.year && time.month == today.month && time.day == today.day;
}

std::string LWDateUtil::dateStringKaiQiangWithSeconds(std::int64_t seconds) {
    return secondsIsToday(seconds) ? dateStringHMWithSeconds(seconds) : dateStringMDWithSeconds(seconds);
}

std::string LWDateUtil::cAPIDateToStringWithSeconds(std::int64_t seconds) {
    const std::int64_t now = nowSeconds();
    const std::int64_t elapsed = now - seconds;
    const DateComponents time = components(static_cast<double>(seconds));
    const DateComponents today = components(static_cast<double>(now));
    if (elapsed < 60) return "刚刚";
    if (elapsed < 3600) return fmt::format("{}分钟前", elapsed / 60);
    if (elapsed < kDay) {
        return fmt::format("{} {}:{:02}", time.day == today.day ? "今天" : "昨天", time.hour, time.minute);
    }
    if (elapsed < 2 * kDay && std::tie(time.hour, time.minute, time.second) <
                                  std::tie(today.hour, today.minute, today.second)) {
        return fmt::format("昨天 {}:{:02}", time.hour, time.minute);
    }
    if (time.year == today.year) return fmt::format("{}月{}日 {}:{:02}", time.month, time.day, time.hour, time.minute);
    return fmt::format("{}-{:02}-{:02} {}:{:02}", time.year, time.month, time.day, time.hour, time.minute);
}

std::string LWDateUtil::getCurrentTimestampString() { return fmt::format("{}", nowSeconds() * 1000); }
