#include "gateway/lib/DemoDelivery.h"

#include <cstdint>

#include "gateway/lib/Database.h"

namespace gw {

void DemoDelivery::seed(Database& db) {
    struct Shop {
        int64_t id, leadHours, interval, days;
    };
    // The noodle shop delivers within half an hour in 30-minute ranges over two days; the flower shop needs
    // two hours and books whole hours over three days; the flash-sale shop and the retailer use no ranges.
    const Shop shops[] = {{1, 0, 0, 2}, {2, 0, 30, 2}, {4, 2, 60, 3}, {5, 0, 0, 3}};
    for (const auto& s : shops) {
        db.run("UPDATE partners SET delivery_hours = ?, interval_time = ?, delivery_days = ? WHERE id = ?",
               {s.leadHours, s.interval, s.days, s.id});
    }
}

}  // namespace gw
