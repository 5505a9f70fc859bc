#include "fuzz/support/UndoLog.h"

#include <sqlite3.h>

#include <cstdlib>
#include <vector>

namespace fuzzgw {
namespace {

constexpr const char* logTable = "fuzz_undo_log";

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::vector<std::string> column(sqlite3* db, const std::string& sql, int index) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
    std::vector<std::string> values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
    }
    sqlite3_finalize(statement);
    return values;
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

UndoLog::UndoLog(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) std::abort();
    sqlite3_busy_timeout(db_, 10000);
    // The log puts rows back in the reverse order of their changes: no reference is checked on the way.
    exec("PRAGMA foreign_keys = OFF");
    exec("BEGIN IMMEDIATE");
    exec(std::string("CREATE TABLE ") + logTable + " (seq INTEGER PRIMARY KEY, statement TEXT NOT NULL)");
    tables_ = column(db_,
                     std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                 "'sqlite_%' AND name <> '") +
                         logTable + "' ORDER BY name",
                     0);
    for (const auto& table : tables_) {
        exec(triggers(table, column(db_, "PRAGMA table_info(" + quoted(table) + ")", 1)));
    }
    exec("COMMIT");
    const std::string any = std::string("SELECT 1 FROM ") + logTable + " LIMIT 1";
    const std::string list = std::string("SELECT statement FROM ") + logTable + " ORDER BY seq DESC";
    if (sqlite3_prepare_v3(db_, any.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &any_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, list.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &list_, nullptr) != SQLITE_OK) {
        std::abort();
    }
}

UndoLog::~UndoLog() {
    sqlite3_finalize(any_);
    sqlite3_finalize(list_);
    sqlite3_close(db_);
}

void UndoLog::exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

void UndoLog::undo() {
    const bool changed = sqlite3_step(any_) == SQLITE_ROW;
    sqlite3_reset(any_);
    if (!changed) return;
    exec("BEGIN IMMEDIATE");
    std::vector<std::string> statements;
    while (sqlite3_step(list_) == SQLITE_ROW) {
        statements.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list_, 0)));
    }
    sqlite3_reset(list_);
    // Undoing logs changes of its own: they go with the rest.
    for (const auto& statement : statements) exec(statement);
    exec(std::string("DELETE FROM ") + logTable);
    exec("COMMIT");
}

std::string UndoLog::contents() const {
    std::string text;
    for (const auto& table : tables_) {
        text += table + "\n";
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "SELECT rowid, * FROM " + quoted(table) + " ORDER BY rowid";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) std::abort();
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                text += std::to_string(sqlite3_column_type(statement, c)) + ":";
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                text +=
                    std::string(value ? value : "", static_cast<size_t>(sqlite3_column_bytes(statement, c))) +
                    "|";
            }
            text += "\n";
        }
        sqlite3_finalize(statement);
    }
    return text;
}

}  // namespace fuzzgw
