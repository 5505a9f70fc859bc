#pragma once

#include <cstdint>

namespace gw {

class Database;

// The to-home columns' goods: the breakfast column (its first entry on sale) with shops of one, two and more
// items, and the cleaning column whose first entry goes on sale tomorrow. The column shops serve no community
// of their own, so they stay out of the communities' shop lists.
class DemoColumns {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
