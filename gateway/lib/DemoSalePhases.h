#pragma once

#include <cstdint>

namespace gw {

class Database;

// Flash-sale goods in every phase of a sale, counted from the moment the data is seeded: one beginning in
// 25 hours, one within the hour, open with more than a day and with less than a day left, over and sold out;
// some show their stock.
class DemoSalePhases {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
