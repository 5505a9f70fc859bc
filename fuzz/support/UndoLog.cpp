#include "fuzz/support/UndoLog.h"

#include "gateway/lib/Database.h"

namespace fuzzgw {
namespace {

constexpr const char* logTable = "fuzz_undo_log";

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// The three triggers of one table. Each writes an SQL expression's value: the statement that undoes the row's
// change, with the row's old values as literals (quote() writes every type back exactly).
std::string triggers(const std::string& table, const std::vector<std::string>& columns) {
    const std::string name = quoted(table);
    std::string oldValues = "old.rowid";
    std::string assignments = "' SET rowid=' || old.rowid";
    std::string names = "rowid";
    for (const auto& c : columns) {
        oldValues += " || ',' || quote(old." + quoted(c) + ")";
        assignments += " || '," + quoted(c) + "=' || quote(old." + quoted(c) + ")";
        names += "," + quoted(c);
    }
    auto trigger = [&](const char* kind, const char* event, const std::string& statement) {
        return "CREATE TRIGGER " + quoted("fuzz_undo_" + std::string(kind) + "_" + table) + " AFTER " +
               event + " ON " + name + " BEGIN INSERT INTO " + logTable + " (statement) VALUES (" +
               statement + "); END;\n";
    };
    return trigger("insert", "INSERT", "'DELETE FROM " + name + " WHERE rowid=' || new.rowid") +
           trigger("update", "UPDATE",
                   "'UPDATE " + name + "' || " + assignments + " || ' WHERE rowid=' || new.rowid") +
           trigger("delete", "DELETE",
                   "'INSERT INTO " + name + " (" + names + ") VALUES (' || " + oldValues + " || ')'");
}

}  // namespace

UndoLog::UndoLog(gw::Database& db) {
    std::string script = std::string("BEGIN IMMEDIATE; CREATE TABLE ") + logTable +
                         " (seq INTEGER PRIMARY KEY, statement TEXT NOT NULL);\n";
    for (const auto& row :
         db.rows(std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                             "LIKE 'sqlite_%' AND name <> '") +
                 logTable + "' ORDER BY name")) {
        tables_.push_back(row["name"].get<std::string>());
    }
    for (const auto& table : tables_) {
        std::vector<std::string> columns;
        for (const auto& column : db.rows("PRAGMA table_info(" + quoted(table) + ")")) {
            columns.push_back(column["name"].get<std::string>());
        }
        script += triggers(table, columns);
    }
    db.exec(script + "COMMIT;");
}

void UndoLog::undo(gw::Database& db) const {
    if (db.integer(std::string("SELECT EXISTS (SELECT 1 FROM ") + logTable + ")") == 0) return;
    // One script, newest change first. Undoing logs changes of its own: they go with the rest. The rows are
    // put back in the reverse order of their changes, so each reference holds on the way.
    std::string script = "BEGIN IMMEDIATE;\n";
    for (const auto& row : db.rows(std::string("SELECT statement FROM ") + logTable + " ORDER BY seq DESC")) {
        script += row["statement"].get_ref<const std::string&>() + ";\n";
    }
    db.exec(script + "DELETE FROM " + logTable + "; COMMIT;");
}

std::string UndoLog::contents(gw::Database& db) const {
    std::string text;
    for (const auto& table : tables_) {
        text += table + "\n";
        for (const auto& row :
             db.rows("SELECT rowid AS fuzz_rowid, * FROM " + quoted(table) + " ORDER BY rowid")) {
            text += row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        }
    }
    return text;
}

}  // namespace fuzzgw
