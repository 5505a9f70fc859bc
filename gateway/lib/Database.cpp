#include "gateway/lib/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace gw {
namespace {

// One prepared statement, finalised when it goes out of scope.
struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    ~Prepared() { sqlite3_finalize(stmt); }
};

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

void prepare(sqlite3* db, const std::string& sql, const std::vector<SqlValue>& params, Prepared& p) {
    if (!db) {
        fail(db, "database not open");
    }
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &p.stmt, nullptr) != SQLITE_OK) {
        fail(db, "prepare");
    }
    for (size_t i = 0; i < params.size(); ++i) {
        int index = static_cast<int>(i + 1);
        int rc = std::visit(
            [&](const auto& value) -> int {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>) {
                    return sqlite3_bind_null(p.stmt, index);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    return sqlite3_bind_int64(p.stmt, index, value);
                } else if constexpr (std::is_same_v<T, double>) {
                    return sqlite3_bind_double(p.stmt, index, value);
                } else {
                    return sqlite3_bind_text(p.stmt, index, value.data(), static_cast<int>(value.size()),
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

}  // namespace

Database::~Database() {
    close();
}

void Database::open(const std::string& path) {
    close();
    if (sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    exec("PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;");
}

void Database::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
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
    Prepared p;
    prepare(db_, sql, params, p);
    int rc;
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        fail(db_, "step");
    }
    return sqlite3_changes(db_);
}

std::vector<nlohmann::json> Database::rows(const std::string& sql, const std::vector<SqlValue>& params) {
    Prepared p;
    prepare(db_, sql, params, p);
    std::vector<nlohmann::json> result;
    int rc;
    while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
        nlohmann::json row = nlohmann::json::object();
        int columns = sqlite3_column_count(p.stmt);
        for (int c = 0; c < columns; ++c) {
            row[sqlite3_column_name(p.stmt, c)] = columnValue(p.stmt, c);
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
