#pragma once

#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace core {

// A cache of JSON values by key, in memory and on disk ("<data folder>/Caches/<name>/"), that survives a new
// process. Keys are data, never paths: each value lives in a file named after the SHA-256 of its key. Writes
// are atomic, so an interrupted write leaves the old or the new value, never a damaged one.
class ObjectCache {
  public:
    explicit ObjectCache(const std::string& name);
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    std::optional<nlohmann::json> object(const std::string& key);
    // Stores the value in memory and on disk; returns whether the disk copy was written. A value the disk
    // holds already (this instance wrote or read it) is not written again.
    bool setObject(const std::string& key, const nlohmann::json& value);
    void remove(const std::string& key);
    void removeAll();

    const std::string& folder() const { return folder_; }

    // The most values kept in memory; older ones are read back from disk when asked for.
    static constexpr std::size_t kMemoryLimit = 64;

  private:
    std::string fileFor(const std::string& key) const;
    struct Entry {
        std::string key;
        nlohmann::json value;
        bool onDisk = false;  // the key's file holds this value
    };

    Entry& remember(const std::string& key, const nlohmann::json& value, bool onDisk);
    void forget(const std::string& key);

    std::string folder_;
    std::mutex mutex_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string, decltype(recent_)::iterator> memory_;
};

}  // namespace core
