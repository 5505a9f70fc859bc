#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace gw {

// A value bound to a statement parameter.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// The gateway's SQLite file. Every statement takes its values through bound parameters; rows come back as
// JSON objects whose members are the result columns, typed as SQLite stored them.
class Database {
  public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the file; throws std::runtime_error on failure.
    void open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs statements without parameters (schema).
    void exec(const std::string& sql);
    // Runs one statement; returns the number of changed rows.
    int run(const std::string& sql, const std::vector<SqlValue>& params = {});
    std::vector<nlohmann::json> rows(const std::string& sql, const std::vector<SqlValue>& params = {});
    std::optional<nlohmann::json> row(const std::string& sql, const std::vector<SqlValue>& params = {});
    // The first column of the first row as an integer, or `fallback` when there is no row.
    int64_t integer(const std::string& sql, const std::vector<SqlValue>& params = {}, int64_t fallback = 0);
    int64_t lastInsertId() const;

    void begin() { exec("BEGIN"); }
    void commit() { exec("COMMIT"); }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace gw
