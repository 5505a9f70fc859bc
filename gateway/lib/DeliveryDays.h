#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace gw {

// When the flash-sale shop and the neighbour groups bring goods to the door: on one day, in the day's time
// ranges (Beijing time) that begin at least an hour from now. The day is the first that still has such a
// range; it is the day the flash-sale goods promise (their "end_time").
class DeliveryDays {
  public:
    // Midnight, Beijing time, of the delivery day.
    static int64_t day(int64_t now);
    // The day's ranges still to come, each once, in order, as {"begin_time", "end_time"}.
    static nlohmann::json slots(int64_t now);
    // The moment the flash-sale goods promise: the end of the delivery day's last range.
    static int64_t promise(int64_t now);
};

}  // namespace gw
