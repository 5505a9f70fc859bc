/*
 * Caches JSON values in two layers: a short list in memory, ordered by last use, and one file per
 * key on disk. A lookup tries memory, then the file, and remembers what it read. A store goes to
 * memory first and then to disk. `memory_` maps each key to its node in `recent_`, and the two
 * must always change together. The public operations on values take the mutex; remember() and
 * forget() rely on it being held.
 */
#include "platform/core/ObjectCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// A cache name becomes a folder name only when it is a plain name; anything else is hashed too.
std::string folderName(const std::string& name) {
    // The allowed characters include no slash, and a leading dot is refused, so a plain name
    // cannot lead out of the folder: "a/b" and ".." are both hashed.
    const bool plain = !name.empty() && name.size() <= 64 && name[0] != '.' &&
                       std::all_of(name.begin(), name.end(), [](unsigned char c) {
                           return std::isalnum(c) || c == '_' || c == '-' || c == '.';
                       });
    return plain ? name : sha256Hex(name);
}

}  // namespace

ObjectCache::ObjectCache(const std::string& name)
    : folder_(DataFolder::file("Caches") + "/" + folderName(name)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    ::chmod(DataFolder::file("Caches").c_str(), 0700);
    ::chmod(folder_.c_str(), 0700);
    AtomicFile::removeLeftoversIn(folder_);
}

std::string ObjectCache::fileFor(const std::string& key) const {
    return folder_ + "/" + sha256Hex(key) + ".json";
}

std::optional<nlohmann::json> ObjectCache::object(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (const auto it = memory_.find(key); it != memory_.end()) {
        // splice moves the node without invalidating iterators, so those stored in `memory_` stay
        // right.
        recent_.splice(recent_.begin(), recent_, it->second);
        return it->second->value;
    }
    const auto text = AtomicFile::read(fileFor(key));
    if (!text) return std::nullopt;
    // With exceptions turned off, broken text gives a discarded value, which fails the is_object()
    // test below.
    const auto stored = nlohmann::json::parse(*text, nullptr, false);
    // The file names its key: a damaged file or another key's file is no value for this key.
    if (!stored.is_object() || !stored.contains("key") || !stored.contains("value") || stored["key"] != key) {
        QV_LOG_WARN("cache entry in {} is damaged and ignored", folder_);
        return std::nullopt;
    }
    return remember(key, stored["value"], true).value;
}

bool ObjectCache::setObject(const std::string& key, const nlohmann::json& value) {
    std::lock_guard lock(mutex_);
    // Equality alone is not enough: after a failed write `onDisk` is false, so storing the same
    // value again retries the write.
    if (const auto it = memory_.find(key);
        it != memory_.end() && it->second->onDisk && it->second->value == value) {
        recent_.splice(recent_.begin(), recent_, it->second);
        return true;
    }
    // Memory keeps the new value even when the write fails. The reference stays valid because the
    // lock keeps others from changing the list.
    Entry& entry = remember(key, value, false);
    const nlohmann::json stored = {{"key", key}, {"value", value}};
    if (JsonFile::write(fileFor(key), stored)) {
        entry.onDisk = true;
        return true;
    }
    QV_LOG_ERROR("cache entry could not be written in {}", folder_);
    return false;
}

void ObjectCache::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    forget(key);
    std::error_code ec;
    // Runs even when the key is not in memory, since its value may have been evicted and exist
    // only on disk.
    fs::remove(fileFor(key), ec);
}

void ObjectCache::removeAll() {
    std::lock_guard lock(mutex_);
    recent_.clear();
    memory_.clear();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
        std::error_code removeError;
        if (entry.is_regular_file(removeError)) fs::remove(entry.path(), removeError);
    }
}

ObjectCache::Entry& ObjectCache::remember(const std::string& key, const nlohmann::json& value, bool onDisk) {
    // Without this, a repeated key would leave its old node in the list, and evicting that node
    // later would erase the map entry of the new one.
    forget(key);
    recent_.push_front({key, value, onDisk});
    memory_[key] = recent_.begin();
    // A 65th value pushes out the least recently used one, from memory only. The map entry goes
    // first because its key is read from the node.
    while (recent_.size() > kMemoryLimit) {
        memory_.erase(recent_.back().key);
        recent_.pop_back();
    }
    return recent_.front();
}

void ObjectCache::forget(const std::string& key) {
    if (const auto it = memory_.find(key); it != memory_.end()) {
        recent_.erase(it->second);
        memory_.erase(it);
    }
}

}  // namespace core
