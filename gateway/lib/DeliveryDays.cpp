#include "gateway/lib/DeliveryDays.h"

#include <array>
#include <utility>

namespace gw {
namespace {

constexpr int64_t hour = 3600;
constexpr int64_t dayLength = 24 * hour;
constexpr int64_t beijing = 8 * hour;
constexpr std::array<std::pair<int64_t, int64_t>, 3> ranges{{{9, 12}, {14, 18}, {19, 21}}};

int64_t midnightOf(int64_t moment) {
    return moment - ((moment + beijing) % dayLength);
}

}  // namespace

int64_t DeliveryDays::day(int64_t now) {
    return midnightOf(now) + dayLength;
}

nlohmann::json DeliveryDays::slots(int64_t now) {
    const int64_t midnight = day(now);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [from, to] : ranges) {
        list.push_back({{"begin_time", midnight + from * hour}, {"end_time", midnight + to * hour}});
    }
    return list;
}

int64_t DeliveryDays::promise(int64_t now) {
    return day(now) + ranges.back().second * hour;
}

}  // namespace gw
