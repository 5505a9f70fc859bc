#pragma once

#include <cstdint>

namespace gw {

class Database;

// The nearby page: navigation entries (kind 28), banners (kind 29), three to-home entries (kind 19; an odd
// count, so the first is full width) and a recommendation with items.
class DemoNearby {
  public:
    static void seed(Database& db);
};

}  // namespace gw
