#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace gw {

// When the flash-sale shop and the neighbour groups bring goods to the door: on the next day (Beijing time),
// in its three time ranges, or by courier from its morning. It is the day the flash-sale goods promise (their
// "end_time"), and the demo shops hand the goods over no earlier than the chosen range (see Orders).
class DeliveryDays {
  public:
    // Midnight, Beijing time, of the delivery day.
    static int64_t day(int64_t now);
    // The day's ranges, each once, in order, as {"begin_time", "end_time"}.
    static nlohmann::json slots(int64_t now);
    // The moment the flash-sale goods promise: the end of the delivery day's last range.
    static int64_t promise(int64_t now);
};

}  // namespace gw
