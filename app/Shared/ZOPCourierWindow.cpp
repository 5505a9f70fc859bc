/*
 * Formats the end time as a bare date and parses that date back at 08:00, which drops the time of
 * day.
 */
#include "app/Shared/ZOPCourierWindow.h"

#include <string>

#include "app/Foundation/LWDateUtil.h"

ZOPCourierWindow ZOPCourierWindow::ofEndTime(std::int64_t endTime) {
    const std::string day = LWDateUtil::dateStringWithSeconds(endTime, "yyyy-MM-dd");
    const auto start = LWDateUtil::dateWithString(day + " 08:00:00", "yyyy-MM-dd HH:mm:ss");
    // A failed parse counts as 0.
    const auto seconds = static_cast<std::int64_t>(start.value_or(0));
    return {seconds, seconds + kLength};
}
