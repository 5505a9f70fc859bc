#include "gateway/lib/DemoCoupons.h"

#include <string>

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/DemoOrders.h"

namespace gw {
namespace {

constexpr int64_t day = 24 * 3600;
constexpr int64_t gmt8 = 8 * 3600;

}  // namespace

void DemoCoupons::seed(Database& db, int64_t now) {
    const int64_t resident =
        db.integer("SELECT id FROM users WHERE mobile = ?", {std::string(DemoData::residentMobile)});
    // The seed day in Beijing time, from its first to its last second.
    const int64_t dayStart = now - ((now + gmt8) % day);
    struct Coupon {
        int64_t id;
        const char* amount;
        int64_t type, threshold;
        const char* title;
        int64_t shop, available, expire, status;
    };
    const Coupon coupons[] = {
        {6, "6.00", 2, 60, "", DemoData::doorShopId, now - day, now + 20 * day, 0},
        {7, "5.00", 3, 20, "周末红包", 0, now - 10 * day, now + 20 * day, 1},
        {8, "5.00", 1, 0, "", 0, dayStart, dayStart + day - 1, 0},
        {10, "1.00", 1, 29, "", 0, now - day, now + 30 * day, 0},
        {11, "2.00", 1, 49, "", 0, now - day, now + 30 * day, 0},
        {12, "3.00", 1, 69, "", 0, now - day, now + 30 * day, 0},
        {13, "4.00", 1, 89, "", 0, now - day, now + 30 * day, 0},
        {14, "5.00", 1, 99, "", 0, now - day, now + 30 * day, 0},
        {15, "6.00", 1, 129, "", 0, now - day, now + 30 * day, 0},
        {16, "8.00", 1, 159, "", 0, now - day, now + 30 * day, 0},
    };
    for (const auto& c : coupons) {
        db.run(
            "INSERT INTO coupons (id, amount, type, threshold, title, partner_id, available_time, expire, "
            "origin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')",
            {c.id, c.amount, c.type, c.threshold, c.title, c.shop, c.available, c.expire});
        db.run("INSERT INTO user_coupons (user_id, coupon_id, status) VALUES (?, ?, ?)",
               {resident, c.id, c.status});
    }
    // The resident with the order history holds only coupons of the past: 周末红包 used, the 8.00 one
    // expired.
    const int64_t historian =
        db.integer("SELECT id FROM users WHERE mobile = ?", {std::string(DemoOrders::historyMobile)});
    db.run("INSERT INTO user_coupons (user_id, coupon_id, status) VALUES (?, 4, 0), (?, 7, 1)",
           {historian, historian});
}

}  // namespace gw
