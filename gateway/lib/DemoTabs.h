#pragma once

namespace gw {

class Database;

// The server's look of the application's four tabs: titles (an empty one keeps the application's own) and the
// normal and active pictures.
class DemoTabs {
  public:
    static void seed(Database& db);
};

}  // namespace gw
