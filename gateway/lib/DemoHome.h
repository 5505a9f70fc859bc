#pragma once

#include <cstdint>

namespace gw {

class Database;

// What the home tab walks through: a ninth navigation entry that is still to come (no link), the entries' and
// category tiles' kinds, and a deal block with a picture title and no colour whose items are in every sale
// state (with and without a discount mark and a daily limit), followed by an entry without items.
class DemoHome {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
