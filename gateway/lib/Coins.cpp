#include "gateway/lib/Coins.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Database.h"

#include <algorithm>
#include <cstdlib>

namespace gw {
namespace {

void enter(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t orderId,
           int64_t now) {
    db.run("INSERT INTO coin_entries (user_id, amount, title, order_id, create_time) VALUES (?, ?, ?, ?, ?)",
           {userId, amount, title, orderId, now});
}

void record(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t orderId,
            int64_t now) {
    enter(db, userId, amount, title, orderId, now);
    const std::string text =
        title + " " + (amount >= 0 ? "+" : "-") + std::to_string(std::abs(amount) / 100) + "枚金币";
    db.run(
        "INSERT INTO messages (to_user_id, title, content, create_time, type, order_id, unread) VALUES (?, "
        "?, ?, ?, 'score', ?, 1)",
        {userId,
         std::string(amount >= 0                   ? "金币到账"
                     : title == Coins::refundTitle ? "金币扣回"
                                                   : "金币使用"),
         text, now, orderId});
}

}  // namespace

int64_t Coins::balance(Database& db, int64_t userId) {
    return db.integer("SELECT COALESCE(SUM(amount), 0) FROM coin_entries WHERE user_id = ?", {userId});
}

std::string Coins::balanceText(Database& db, int64_t userId) {
    return CartText::money(balance(db, userId));
}

void Coins::giveRegistrationGift(Database& db, int64_t userId, int64_t now) {
    if (db.integer("SELECT COUNT(*) FROM coin_entries WHERE user_id = ? AND title = ?",
                   {userId, std::string(registrationTitle)}) == 0) {
        record(db, userId, registrationGift, registrationTitle, 0, now);
    }
}

void Coins::seedEntry(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t orderId,
                      int64_t at) {
    enter(db, userId, amount, title, orderId, at);
}

void Coins::earn(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t orderId,
                 int64_t now) {
    if (amount > 0) {
        record(db, userId, amount, title, orderId, now);
    }
}

bool Coins::spend(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t now) {
    if (amount < 0 || balance(db, userId) < amount) {
        return false;
    }
    if (amount > 0) {
        record(db, userId, -amount, title, 0, now);
    }
    return true;
}

int64_t Coins::forPrice(int64_t priceCents) {
    return priceCents / 100 * 100;
}

void Coins::takeBack(Database& db, int64_t orderId, int64_t now) {
    auto earned = db.row(
        "SELECT user_id, COALESCE(SUM(amount), 0) AS amount FROM coin_entries WHERE order_id = ? GROUP BY "
        "user_id",
        {orderId});
    if (!earned) {
        return;
    }
    const int64_t userId = (*earned)["user_id"].get<int64_t>();
    const int64_t amount = std::min((*earned)["amount"].get<int64_t>(), balance(db, userId));
    if (amount > 0) {
        record(db, userId, -amount, refundTitle, orderId, now);
    }
}

}  // namespace gw
