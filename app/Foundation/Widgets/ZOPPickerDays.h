#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The days a time picker offers, in China Standard Time like every time the server gives: the first from the
// earliest moment (now plus the lead), the following ones whole. A day without any time is left out; when the
// first one is, the count of days is raised by one so that as many days are still considered. Up to two days
// are called "今天" and "明天", more are called by date ("MM月dd日"). A day is any type with a `title` and a
// list of `hours`; the picker gives each day's times.
class ZOPPickerDays {
  public:
    // `opening` and `closing` are the daily window in minutes of the day. `hoursOf(midnight)` gives the times
    // of a whole day from the opening, `hoursOf(midnight, hour, minute)` those from that clock time on.
    // `days` is the count of days considered, raised as said above.
    template <class Day, class HoursOf>
    static std::vector<Day> build(double now, double lead, std::int64_t opening, std::int64_t closing,
                                  std::int64_t& days, HoursOf hoursOf) {
        const double earliest = now + lead;
        const Start start = startOf(now, earliest);
        const std::int64_t earliestMinutes = start.hour * 60 + start.minute;
        std::vector<Day> list;
        if (earliestMinutes >= closing) {
            ++days;
        } else {
            Day first;
            first.title = titleOf(earliest, days, start.isToday, true);
            const double midnight = midnightOf(earliest);
            first.hours =
                earliestMinutes >= opening ? hoursOf(midnight, start.hour, start.minute) : hoursOf(midnight);
            if (first.hours.empty()) {
                ++days;
            } else {
                list.push_back(std::move(first));
            }
        }
        for (std::int64_t i = 1; i < days; ++i) {
            const double midnight = midnightOf(earliest + static_cast<double>(i) * kDay);
            Day day;
            day.title = titleOf(midnight, days, start.isToday, false);
            day.hours = hoursOf(midnight);
            if (!day.hours.empty()) list.push_back(std::move(day));
        }
        return list;
    }

    // The entry of `list` at `row` of a wheel; null outside the list.
    template <class Entry>
    static const Entry* at(const std::vector<Entry>& list, std::int64_t row) {
        if (row < 0 || row >= static_cast<std::int64_t>(list.size())) return nullptr;
        return &list[static_cast<std::size_t>(row)];
    }

  private:
    static constexpr double kDay = 86400.0;

    // The earliest moment's clock.
    struct Start {
        std::int64_t hour = 0;
        std::int64_t minute = 0;
        bool isToday = false;  // the earliest moment falls on now's day
    };
    static Start startOf(double now, double earliest);
    // The midnight of the moment's day.
    static double midnightOf(double moment);
    // The title of the day of `moment`: the first day or a following one.
    static std::string titleOf(double moment, std::int64_t days, bool isToday, bool first);
};
