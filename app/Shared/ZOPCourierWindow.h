#pragma once

#include <cstdint>

// When the courier brings flash-sale goods: 08:00 to 22:00 (China Standard Time) of the day the item's
// delivery ends, as seconds since 1970.
class ZOPCourierWindow {
  public:
    static constexpr std::int64_t kLength = 50400;  // 14 hours

    std::int64_t start = 0;
    std::int64_t end = 0;

    // The window of the day of `endTime` (seconds since 1970).
    static ZOPCourierWindow ofEndTime(std::int64_t endTime);
};
