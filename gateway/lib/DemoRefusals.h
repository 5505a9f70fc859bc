#pragma once

#include <cstdint>

namespace gw {

class Database;

// A shelf of the noodle shop whose items the placing refuses in each of its ways: one with two units left,
// one limited to two a day per resident, one whose sale closes soon and one for new residents only.
class DemoRefusals {
  public:
    static constexpr int64_t lastTwoId = 61;
    static constexpr int64_t dailyLimitId = 62;
    static constexpr int64_t closingSoonId = 63;
    static constexpr int64_t newcomersId = 64;
    // How long the closing item stays on sale after each start of the gateway.
    static constexpr int64_t closingAfter = 20 * 60;

    static void seed(Database& db, int64_t now);
    // Puts the closing item's end `closingAfter` from `now` again, so that every run can watch it close.
    static void rearm(Database& db, int64_t now);
};

}  // namespace gw
