#pragma once

namespace gw {

class Database;

// The cities beside the first one: Ningbo, not opened yet (listed by "zop.c.getCities" as coming soon,
// refused elsewhere), and Shanghai, open with one community.
class DemoCities {
  public:
    static void seed(Database& db);
};

}  // namespace gw
