#pragma once

namespace gw {

class Database;

// How the demo shops take orders at the door: lead time, length of a time range and days offered.
class DemoDelivery {
  public:
    static void seed(Database& db);
};

}  // namespace gw
