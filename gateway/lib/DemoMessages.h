#pragma once

#include <cstdint>

namespace gw {

class Database;

// A service reply with a link for the demo resident, an order message for the resident with the order
// history, and a promotion code the demo resident has already redeemed.
class DemoMessages {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
