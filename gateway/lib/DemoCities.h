#pragma once

namespace gw {

class Database;

// Cities the platform has not opened yet: listed by "zop.c.getCities" (shown as coming soon), refused
// elsewhere.
class DemoCities {
  public:
    static void seed(Database& db);
};

}  // namespace gw
