#pragma once

#include <cstdint>

namespace gw {

class Database;

// What the item pages show beyond the catalogue's basics: the noodle shop's signature item with five
// pictures (sizes written into some of their names), usage notes and a long introduction; stock shown on
// some items; a shop without a phone number; price-drop activities, limits and a new-resident offer; the
// laundry outside the cart; a verified resident who has never paid.
class DemoItemPages {
  public:
    static constexpr const char* newcomerMobile = "13800000004";

    static void seed(Database& db, int64_t now);
};

}  // namespace gw
