/*
 * Decides from the orders table whether a group has formed, is over or can still be joined, and
 * winds up groups that fail. Membership is not stored on the group but counted from its orders
 * each time, so a change of order state changes the answer at once. Both ways a group fails, its
 * time running out and its opening order being cancelled, end in the same closing step.
 */
#include "gateway/lib/GroupBuys.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Orders.h"

#include <string>

namespace gw {

int64_t GroupBuys::paidMembers(Database& db, int64_t groupId) {
    return db.integer(
        "SELECT COUNT(*) FROM orders WHERE groupbuy_id = ? AND pay_time <> 0 AND state NOT IN ('cancel', "
        "'refunding', 'refunded')",
        {groupId});
}

int64_t GroupBuys::size(Database& db, int64_t groupId) {
    return db.integer(
        "SELECT CAST(s.person_quantity AS INTEGER) FROM group_buys g JOIN group_settings s ON s.id = "
        "g.setting_id WHERE g.id = ?",
        {groupId});
}

bool GroupBuys::formed(Database& db, int64_t groupId) {
    const int64_t needed = size(db, groupId);
    // The first test keeps an unknown group, whose size is 0, from counting as formed with 0 of 0
    // members.
    return needed > 0 && paidMembers(db, groupId) >= needed;
}

bool GroupBuys::ended(const MethodContext& c, int64_t groupId) {
    // One count covers all three refusals: a wrong id, a passed time or a called-off group each
    // leaves no row.
    return c.db.integer(
               std::string("SELECT COUNT(*) FROM group_buys g WHERE g.id = ? AND g.expire_time >= ? AND ") +
                   standing,
               {groupId, c.now}) == 0;
}

void GroupBuys::close(const MethodContext& c, int64_t groupId) {
    // Cancelling the opening order closes the group again from within: each step reads the orders afresh.
    for (const auto& order :
         c.db.rows("SELECT id FROM orders WHERE groupbuy_id = ? AND state = 'unpay'", {groupId})) {
        Orders::cancel(c, order["id"].get<int64_t>());
    }
    for (const auto& order :
         c.db.rows("SELECT id FROM orders WHERE groupbuy_id = ? AND state = 'pay'", {groupId})) {
        const int64_t orderId = order["id"].get<int64_t>();
        // The amount is written before the state changes, so an order entering "refunded" already
        // carries its full price.
        c.db.run("UPDATE orders SET refund_amount = price WHERE id = ?", {orderId});
        Orders::enter(c, orderId, "refunded");
    }
}

void GroupBuys::closeUnformed(const MethodContext& c) {
    // The join yields a row for each matching order, so DISTINCT keeps a group with three open
    // orders from being handled three times.
    for (const auto& group : c.db.rows("SELECT DISTINCT g.id FROM group_buys g JOIN orders o ON "
                                       "o.groupbuy_id = g.id WHERE g.expire_time < ? "
                                       "AND o.state IN ('unpay', 'pay')",
                                       {c.now})) {
        const int64_t groupId = group["id"].get<int64_t>();
        if (!formed(c.db, groupId)) {
            close(c, groupId);
        }
    }
}

void GroupBuys::orderCancelled(const MethodContext& c, int64_t orderId) {
    // The order must already be in state 'cancel' when this runs, or no row is found. A joiner's
    // order gives none either, as its user is not the organizer, so the group goes on without that
    // member.
    const auto opened = c.db.row(
        "SELECT g.id AS id FROM orders o JOIN group_buys g ON g.id = o.groupbuy_id WHERE o.id = ? AND "
        "o.user_id = g.organizer_id AND o.state = 'cancel'",
        {orderId});
    if (opened) {
        close(c, (*opened)["id"].get<int64_t>());
    }
}

nlohmann::json GroupBuys::open(const MethodContext& c) {
    nlohmann::json groups = nlohmann::json::array();
    for (const auto& row :
         c.db.rows("SELECT g.id AS id, g.organizer_id AS organizer_id, COALESCE((SELECT u.mobile FROM users "
                   "u WHERE "
                   "u.id = g.organizer_id), '') AS organizer_mobile, s.team_id AS team_id, "
                   "CAST(s.person_quantity AS INTEGER) AS persons, "
                   "(SELECT COUNT(*) FROM orders o WHERE o.groupbuy_id = g.id AND o.state NOT IN ('cancel', "
                   "'refunding', 'refunded')) AS members FROM group_buys g JOIN group_settings s ON s.id = "
                   "g.setting_id WHERE g.expire_time > ? AND s.begin_time <= ? AND s.expire_time >= ? AND " +
                       std::string(standing) + " ORDER BY g.id",
                   {c.now, c.now, c.now})) {
        // Unpaid orders hold a place here, unlike in paidMembers(): with 3 persons, two paid
        // orders and one unpaid make the group full, though not yet formed.
        if (row["members"].get<int64_t>() < row["persons"].get<int64_t>()) {
            groups.push_back(row);
        }
    }
    return groups;
}

}  // namespace gw
