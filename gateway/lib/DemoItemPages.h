#pragma once

#include <cstdint>

namespace gw {

class Database;

// What the item pages show beyond the catalogue's basics: the noodle shop's signature item with five
// pictures (sizes written into some of their names), usage notes and a long introduction; stock shown on
// some items; a shop without a phone number.
class DemoItemPages {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
