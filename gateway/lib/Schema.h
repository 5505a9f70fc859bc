#pragma once

namespace gw {

class Database;

// The tables of the demo data. Member names of the answers are the column names, so most answers are a
// plain SELECT.
class Schema {
public:
    static void create(Database& db);
};

} // namespace gw
