#pragma once

#include <cstdint>

namespace gw {

class Database;

// The demo resident's address outside a shop's range and a parcel at another community's station.
class DemoAddresses {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
