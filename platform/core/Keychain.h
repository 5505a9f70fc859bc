#pragma once

#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace core {

// Small secrets (texts by service and key) kept across launches in one private file (0600) of the private
// data folder. Every change is written at once, atomically. Values are never logged.
class Keychain {
  public:
    // The application's keychain, in "<data folder>/Keychain.json".
    static Keychain& shared();

    explicit Keychain(std::string filePath);
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    std::optional<std::string> text(const std::string& service, const std::string& key) const;
    // Returns whether the value was stored on disk.
    bool setText(const std::string& service, const std::string& key, const std::string& value);
    bool remove(const std::string& service, const std::string& key);

  private:
    bool save() const;

    std::string filePath_;
    mutable std::mutex mutex_;
    nlohmann::json items_ = nlohmann::json::object();  // service -> key -> text
};

}  // namespace core
