#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace core {

// Small typed values by key, kept across launches in one JSON file of the data folder. Every change is
// written at once, atomically. Registered defaults answer for keys that have no value of their own and are
// not stored.
class UserDefaults {
  public:
    // The application's defaults, in "<data folder>/UserDefaults.json".
    static UserDefaults& standard();

    // Defaults kept in `filePath` (loaded now; a missing or unreadable file starts empty).
    explicit UserDefaults(std::string filePath);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The value, else the registered default, else nothing.
    std::optional<nlohmann::json> object(const std::string& key) const;
    // A text ("" when missing; numbers are given as their text).
    std::string string(const std::string& key) const;
    // A whole number (0 when missing or not a number; a text is read as a number when it holds one).
    std::int64_t integer(const std::string& key) const;
    double doubleValue(const std::string& key) const;
    // A flag (false when missing; numbers other than 0 and the texts "true"/"yes"/non-zero numbers are true).
    bool boolean(const std::string& key) const;

    // Stores a value and writes the file; a null value removes the key. Returns whether the file was written.
    bool set(const std::string& key, nlohmann::json value);
    bool remove(const std::string& key);
    // Adds defaults (a JSON object) that answer for keys without a value of their own.
    void registerDefaults(const nlohmann::json& defaults);

    const std::string& filePath() const { return filePath_; }

  private:
    bool save() const;

    std::string filePath_;
    mutable std::mutex mutex_;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json defaults_ = nlohmann::json::object();
};

}  // namespace core
