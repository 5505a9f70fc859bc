#pragma once

namespace gw {

class Database;

// The tables of the demo data. Member names of the answers are the column names, so most answers are a
// plain SELECT.
class Schema {
  public:
    // Bumped whenever a table or the demo data changes; a data folder of another version is seeded afresh.
    static constexpr int version = 17;

    // Makes the tables and indexes that are missing. Run on every opening: a database of this version made
    // before an index was added gets it, and keeps its data.
    static void create(Database& db);
    // True for an empty database or one of this version.
    static bool isCurrent(Database& db);
};

}  // namespace gw
