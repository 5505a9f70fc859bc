#pragma once

#include <cstdint>
#include <string>

namespace gw {

class Database;

// The resident's coins, kept as a book of entries (hundredths of a coin, earned positive, spent negative);
// the balance is their sum and never goes below zero. Each entry also reaches the resident as a coin message,
// so the messages tell the balance's history. Coins are earned by registering and by buying (a coin per whole
// yuan of a paid order, given back when the order is refunded) and spent on booking a parcel to the door.
class Coins {
  public:
    static constexpr int64_t registrationGift = 10 * 100;
    static constexpr const char* registrationTitle = "注册获得金币";
    static constexpr const char* purchaseTitle = "购买商品返金币";
    static constexpr const char* refundTitle = "退款扣回金币";

    static int64_t balance(Database& db, int64_t userId);
    // The balance as the user's "score" reads it ("12.50").
    static std::string balanceText(Database& db, int64_t userId);
    // The coins of registering, given once.
    static void giveRegistrationGift(Database& db, int64_t userId, int64_t now);
    // An entry of the demo world's past: written without a message.
    static void seedEntry(Database& db, int64_t userId, int64_t amount, const std::string& title,
                          int64_t orderId, int64_t at);
    static void earn(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t orderId,
                     int64_t now);
    // Takes `amount` for `title`; false, and nothing taken, when the balance is smaller.
    static bool spend(Database& db, int64_t userId, int64_t amount, const std::string& title, int64_t now);
    // What a paid order earns: a coin per whole yuan of its price.
    static int64_t forPrice(int64_t priceCents);
    // A refunded order's coins go back, as far as the balance still holds them.
    static void takeBack(Database& db, int64_t orderId, int64_t now);
};

}  // namespace gw
