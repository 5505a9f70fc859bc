#include "gateway/lib/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <numeric>

namespace gw {
namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

void bind(sqlite3* db, sqlite3_stmt* stmt, const std::vector<SqlValue>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        int rc = std::visit(
            [&](const auto& value) -> int {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>) {
                    return sqlite3_bind_null(stmt, index);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    return sqlite3_bind_int64(stmt, index, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(stmt, index, value);
                } else {
                    return sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()),
                                             SQLITE_TRANSIENT);
                }
            },
            params[i]);
        if (rc != SQLITE_OK) {
            fail(db, "bind");
        }
    }
}

nlohmann::json columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return static_cast<int64_t>(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_NULL:
            return nullptr;
        default: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
        }
    }
}

// The names of a statement's result columns, and the columns in name order: each row's members are then
// appended at the end of its object, not searched for. Of columns with one name, the last stands.
void layOut(sqlite3_stmt* stmt, std::vector<std::string>& names, std::vector<int>& order) {
    const int columns = sqlite3_column_count(stmt);
    names.clear();
    names.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        names.emplace_back(sqlite3_column_name(stmt, c));
    }
    order.resize(static_cast<size_t>(columns));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
        return names[static_cast<size_t>(a)] < names[static_cast<size_t>(b)];
    });
    // Walked from the back, the last of each name is kept; what is dropped ends up at the front.
    order.erase(order.begin(), std::unique(order.rbegin(), order.rend(), [&names](int a, int b) {
                                   return names[static_cast<size_t>(a)] == names[static_cast<size_t>(b)];
                               }).base());
}

}  // namespace

// A kept statement with its values bound, reset for the next use when it goes out of scope.
class Database::Statement {
  public:
    Statement(Database& db, const std::string& sql, const std::vector<SqlValue>& params)
        : kept(db.prepared(sql)), stmt(kept.stmt) {
        bind(db.db_, stmt, params);
    }
    ~Statement() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The layout of the statement's rows, worked out on its first use and again whenever SQLite prepared the
    // statement anew for a changed schema (the columns a "*" stands for may have changed with it).
    const Prepared& layout() {
        const int prepared = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (!kept.laidOut || kept.preparedAgain != prepared) {
            layOut(stmt, kept.names, kept.order);
            kept.laidOut = true;
            kept.preparedAgain = prepared;
        }
        return kept;
    }

    Prepared& kept;
    sqlite3_stmt* const stmt;
};

Database::~Database() {
    close();
}

void Database::open(const std::string& path) {
    // Without it every statement that sorts or materializes (a temporary table with a page cache of its own)
    // first allocates and touches room for twenty pages, most of a read's time: pages are allocated as they
    // are needed instead. It must come before SQLite's first use in the process; later it has no effect.
    // Nor does SQLite keep statistics of its memory: they take one mutex of the whole process around every
    // allocation, for which calls answered side by side queue.
    static const bool configured = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK &&
                                   sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
    close();
    // One thread uses a connection at a time: SQLite's own locking of it is not needed.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    // With the write-ahead log, a commit need not wait for the disk (a crash of the machine may lose the
    // last commits, never the file's consistency).
    exec("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
}

void Database::close() {
    for (auto& [sql, kept] : statements_) {
        sqlite3_finalize(kept.stmt);
    }
    statements_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

Database::Prepared& Database::prepared(const std::string& sql) {
    if (!db_) {
        fail(db_, "database not open");
    }
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        if (statements_.size() >= maxStatements) {
            // Text put together from values would otherwise grow the cache without end.
            for (auto& [text, kept] : statements_) sqlite3_finalize(kept.stmt);
            statements_.clear();
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &stmt, nullptr) != SQLITE_OK) {
            fail(db_, "prepare");
        }
        found = statements_.emplace(sql, Prepared{stmt}).first;
    }
    if (readOnly_ && !sqlite3_stmt_readonly(found->second.stmt)) {
        throw WriteRefused();
    }
    return found->second;
}

void Database::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("exec: " + message);
    }
}

int Database::run(const std::string& sql, const std::vector<SqlValue>& params) {
    Statement s(*this, sql, params);
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(db_, "step");
    }
    return sqlite3_changes(db_);
}

std::vector<nlohmann::json> Database::rows(const std::string& sql, const std::vector<SqlValue>& params) {
    Statement s(*this, sql, params);
    std::vector<nlohmann::json> result;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        const Prepared& layout = s.layout();
        nlohmann::json row = nlohmann::json::object();
        auto& members = row.get_ref<nlohmann::json::object_t&>();
        for (int c : layout.order) {
            members.emplace_hint(members.end(), layout.names[static_cast<size_t>(c)], columnValue(s.stmt, c));
        }
        result.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        fail(db_, "step");
    }
    return result;
}

std::optional<nlohmann::json> Database::row(const std::string& sql, const std::vector<SqlValue>& params) {
    auto all = rows(sql, params);
    if (all.empty()) {
        return std::nullopt;
    }
    return std::move(all.front());
}

int64_t Database::integer(const std::string& sql, const std::vector<SqlValue>& params, int64_t fallback) {
    auto first = row(sql, params);
    if (!first || first->empty()) {
        return fallback;
    }
    const auto& value = first->begin().value();
    return value.is_number() ? value.get<int64_t>() : fallback;
}

int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

}  // namespace gw
