#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gw {

// A value bound to a statement parameter.
using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// One connection to the gateway's SQLite file (write-ahead log, so that readers on other connections go on
// while one writes). Every statement takes its values through bound parameters and is prepared once per
// connection; rows come back as JSON objects whose members are the result columns, typed as SQLite stored
// them. One thread at a time.
class Database {
  public:
    // Thrown by a statement that would change the data while the connection only reads (see setReadOnly).
    class WriteRefused : public std::runtime_error {
      public:
        WriteRefused() : std::runtime_error("a change while only reading") {}
    };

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

    // Transactions, with statements kept prepared like any other: every call begins and ends one.
    void begin() { run("BEGIN"); }
    // Begins a transaction that holds the write lock from its start.
    void beginWriting() { run("BEGIN IMMEDIATE"); }
    void commit() { run("COMMIT"); }
    void rollback() { run("ROLLBACK"); }

    // While on, a statement that would change the data throws WriteRefused before it runs.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  private:
    class Statement;
    // A kept statement, and the layout of its rows once a row was read: the result columns' names, and the
    // columns to read in name order (of columns with one name, the last).
    struct Prepared {
        sqlite3_stmt* stmt = nullptr;
        bool laidOut = false;
        int preparedAgain = 0;  // how often SQLite had prepared it anew when it was laid out
        std::vector<std::string> names;
        std::vector<int> order;
    };
    static constexpr size_t maxStatements = 512;
    Prepared& prepared(const std::string& sql);

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::unordered_map<std::string, Prepared> statements_;
};

}  // namespace gw
