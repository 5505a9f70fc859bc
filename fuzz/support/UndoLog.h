#pragma once

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fuzzgw {

// Puts an SQLite file back as it was when the log was installed, at the cost of what changed since, not of
// the whole file: triggers on every table write into a table of their own the statement that undoes each
// row's change, whichever connection made it, and undo() runs those statements newest first. The file's
// schema stays as it is, so the other connections keep their prepared statements.
class UndoLog {
  public:
    // Installs the triggers in the file at `path` (which must not change its tables afterwards).
    explicit UndoLog(const std::string& path);
    ~UndoLog();
    UndoLog(const UndoLog&) = delete;
    UndoLog& operator=(const UndoLog&) = delete;

    // Undoes every change made since the log was installed or last undone; does nothing when there was none.
    void undo();
    // Every row of every table but the log's, as text: what undo() must leave as it found it at installation.
    std::string contents() const;

  private:
    void exec(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::vector<std::string> tables_;
    sqlite3_stmt* any_ = nullptr;   // whether anything is logged
    sqlite3_stmt* list_ = nullptr;  // the undoing statements, newest first
};

}  // namespace fuzzgw
