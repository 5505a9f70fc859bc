#pragma once

#include <cstdint>

namespace gw {

class Database;

// The demo resident's further addresses (one of each label, one outside a shop's range, one that runs to
// three lines) and a parcel at another community's station.
class DemoAddresses {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
