#pragma once

#include <string>
#include <vector>

namespace gw {
class Database;
}

namespace fuzzgw {

// Puts an SQLite file back as it was when the log was installed, at the cost of what changed since, not of
// the whole file: triggers on every table write into a table of their own the statement that undoes each
// row's change, whichever connection made it, and undo() runs those statements newest first. The file's
// schema stays as it is, so the connections keep their prepared statements.
class UndoLog {
  public:
    // Installs the triggers through `db` (whose file must not change its tables afterwards).
    explicit UndoLog(gw::Database& db);

    // Undoes every change made since the log was installed or last undone; does nothing when there was none.
    // Best run on the connection that made the changes: a change by another connection makes it read its
    // pages again.
    void undo(gw::Database& db) const;
    // Every row of every table but the log's, as text: what undo() must leave as it found it at installation.
    std::string contents(gw::Database& db) const;

  private:
    std::vector<std::string> tables_;
};

}  // namespace fuzzgw
