#pragma once

#include <cstdint>

namespace gw {

class Database;

// Neighbour group buys beside the apples' (setting 1, open, one city, at most two groups a resident): one
// not yet begun (2), one over (3), one sold out (4), one without a limit of groups whose item is collected at
// the shop (5) and one valid in two cities (6).
class DemoGroupBuys {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
