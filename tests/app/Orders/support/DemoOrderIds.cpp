/*
 * Finds a demo order by querying the gateway's database directly, so tests need no fixed ids.
 */
#include "tests/app/Orders/support/DemoOrderIds.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/Gateway.h"

namespace ordertest {

std::int64_t demoOrderId(gw::Gateway& gateway, const std::string& where, const std::string& mobile) {
    std::int64_t id = 0;
    gateway.withDatabase([&](gw::Database& db) {
        // `where` becomes part of the SQL text, so a condition containing OR needs its own
        // parentheses.
        id = db.integer(
            "SELECT id FROM orders WHERE replenish_of = 0 AND user_id = (SELECT id FROM users WHERE "
            "mobile = ?) AND " +
                where + " ORDER BY id LIMIT 1",
            {mobile}, 0);
    });
    return id;
}

}  // namespace ordertest
