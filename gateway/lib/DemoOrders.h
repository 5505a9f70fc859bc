#pragma once

#include <cstdint>

namespace gw {

class Database;

// The demo orders: a resident whose history holds an order in every state and of every kind (flash-sale,
// delivered to the door, used at the shop with a consumption code, of the outside retailer, of a group buy,
// and a follow-up order), and a neighbour who leads a group buy that others may join.
class DemoOrders {
  public:
    static constexpr const char* historyMobile = "13800000002";
    static constexpr const char* leaderMobile = "13800000003";
    static constexpr int64_t leaderGroupId = 2;  // the neighbour's open group

    // Seeds them; the shops, goods, addresses of the resident and the first group setting exist already.
    static void seed(Database& db, int64_t now);
    // Two flash-sale orders the courier handed over to the neighbour, waiting for confirmation (the resident
    // with the history has one). Seeded after every other order, so earlier orders keep their ids.
    static void seedDelivered(Database& db, int64_t now);
};

}  // namespace gw
