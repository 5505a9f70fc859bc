#pragma once

#include <optional>
#include <string>

namespace services {

// An event of the calendar store. Times are seconds since 1970.
struct CalendarEvent {
    std::string identifier;  // given by the store when saved
    std::string title;
    std::string location;
    double startDate = 0;
    double endDate = 0;
    std::string notes;
    std::optional<double> alarmOffset;  // seconds relative to the start (negative: before)
};

// A reminder of the calendar store, with an alarm at an absolute time.
struct CalendarReminder {
    std::string identifier;
    std::string title;
    std::optional<double> alarmDate;  // seconds since 1970
};

}  // namespace services
