#include "gateway/lib/DemoGroupBuys.h"

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

}  // namespace

void DemoGroupBuys::seed(Database& db, int64_t now) {
    // The window of a group buy is the earlier of its own and its item's begins up to the earlier end: the
    // bananas begin in 25 hours and their setting in a day; setting 3 ended yesterday while its apples sell
    // on; the oranges are sold out; the okra is collected at the shop and sells for 6 more hours.
    db.run(
        "INSERT INTO group_settings (id, team_id, is_collection, day_begin_time, day_end_time, begin_time, "
        "expire_time, person_quantity, user_open_max, create_time, city_names) VALUES "
        "(2, 3, 0, 8, 21, ?, ?, '3', 2, ?, '[\"杭州\"]'), "
        "(3, 1, 0, 8, 21, ?, ?, '3', 2, ?, '[\"杭州\"]'), "
        "(4, 2, 0, 8, 21, ?, ?, '4', 1, ?, '[\"杭州\"]'), "
        "(5, 418, 1, 8, 21, ?, ?, '5', 0, ?, '[\"杭州\"]'), "
        "(6, 4, 0, 8, 21, ?, ?, '2', 3, ?, '[\"杭州\",\"宁波\"]')",
        {now + day, now + 20 * day, now - day,       //
         now - 10 * day, now - day, now - 11 * day,  //
         now - day, now + 20 * day, now - 2 * day,   //
         now - day, now + 20 * day, now - 2 * day,   //
         now - day, now + 20 * day, now - 2 * day});
}

}  // namespace gw
