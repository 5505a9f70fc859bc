#include "gateway/lib/PurchaseLimits.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/MethodContext.h"

#include <algorithm>

namespace gw {
namespace {

constexpr int64_t gmt8 = 8 * 3600;
constexpr int64_t day = 24 * 3600;

// The orders that count against a limit: the resident's, not cancelled.
constexpr const char* counted =
    "SELECT COALESCE(SUM(l.quantity), 0) FROM order_lines l JOIN orders o ON o.id = l.order_id "
    "JOIN teams t ON t.id = l.team_id WHERE o.user_id = ? AND o.state <> 'cancel' AND ";

}  // namespace

PurchaseLimits::PurchaseLimits(const MethodContext& c) : c_(c), dayStart_(c.now - ((c.now + gmt8) % day)) {}

int64_t PurchaseLimits::orderedToday(const std::string& which, int64_t key) const {
    // `which` is one of the two fixed conditions below, never text of the call.
    return c_.db.integer(std::string(counted) + which + " AND o.create_time >= ?",
                         {c_.userId(), key, dayStart_});
}

int64_t PurchaseLimits::orderedEver(int64_t teamId) const {
    return c_.db.integer(std::string(counted) + "l.team_id = ?", {c_.userId(), teamId});
}

std::optional<PurchaseLimits::Refusal> PurchaseLimits::check(const nlohmann::json& team,
                                                             const CartText::Line& line) {
    const int64_t teamId = team["id"].get<int64_t>();
    if (team["taggroup"] != 0) {
        const int64_t group = team["group_id"].get<int64_t>();
        const int64_t taken =
            orderedToday("t.taggroup <> 0 AND t.group_id = ?", group) + groupInOrder_[group];
        groupInOrder_[group] += line.quantity;
        if (taken + line.quantity > 1) {
            return Refusal{std::max<int64_t>(1 - taken, 0), "同组商品每人每天限购1份"};
        }
    } else if (const int64_t limit = team["tag"].get<int64_t>(); limit > 0) {
        const int64_t today = orderedToday("l.team_id = ?", teamId);
        if (today + line.quantity > limit) {
            return Refusal{std::max<int64_t>(limit - today, 0),
                           "每人每天限购" + std::to_string(limit) + "份"};
        }
    }
    if (const int64_t most = team["taguser"].get<int64_t>(); most > 0) {
        const int64_t ever = orderedEver(teamId);
        if (ever + line.quantity > most) {
            return Refusal{std::max<int64_t>(most - ever, 0), "每人限购" + std::to_string(most) + "份"};
        }
    }
    return std::nullopt;
}

}  // namespace gw
