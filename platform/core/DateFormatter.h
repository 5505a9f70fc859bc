#pragma once

#include <optional>
#include <string>

#include "platform/core/TimeZone.h"

namespace core {

// Formats and parses times with Unicode date patterns ("yyyy-MM-dd HH:mm", "MM月dd日", "EEE") through ICU.
// Times are seconds since 1970. Safe to use from any thread.
class DateFormatter {
  public:
    // The locale used when none is given: the device's, which for this application is simplified Chinese.
    static constexpr const char* kDeviceLocale = "zh_CN";

    // The time as text; empty when the pattern is invalid or the time is not a finite number.
    static std::string format(double secondsSince1970, const std::string& pattern, const TimeZone& zone,
                              const std::string& locale = kDeviceLocale);
    // The time that the whole text gives under the pattern, or nothing when it does not match.
    static std::optional<double> parse(const std::string& text, const std::string& pattern,
                                       const TimeZone& zone, const std::string& locale = kDeviceLocale);
};

}  // namespace core
