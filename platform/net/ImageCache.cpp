#include "platform/net/ImageCache.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/Log.h"

namespace net {

namespace fs = std::filesystem;

ImageCache& ImageCache::shared() {
    static ImageCache cache(core::DataFolder::file("Caches") + "/RemoteImages");
    return cache;
}

ImageCache::ImageCache(std::string folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    ::chmod(fs::path(folder_).parent_path().c_str(), 0700);
    ::chmod(folder_.c_str(), 0700);
    core::AtomicFile::removeLeftoversIn(folder_);
}

std::string ImageCache::pathForKey(const std::string& key) const {
    return folder_ + "/" + core::sha256Hex(key);
}

std::optional<std::string> ImageCache::imageData(const std::string& key) {
    if (auto data = memoryImageData(key)) return data;
    auto data = diskImageData(key);
    if (data) remember(key, *data, true);
    return data;
}

std::optional<std::string> ImageCache::memoryImageData(const std::string& key) {
    const auto found = memory_.find(key);
    if (found == memory_.end()) return std::nullopt;
    recent_.splice(recent_.begin(), recent_, found->second);
    return found->second->data;
}

std::optional<std::string> ImageCache::diskImageData(const std::string& key) const {
    return core::AtomicFile::read(pathForKey(key));
}

bool ImageCache::store(const std::string& key, const std::string& data, bool toDisk) {
    if (const auto found = memory_.find(key);
        found != memory_.end() && found->second->onDisk && found->second->data == data) {
        recent_.splice(recent_.begin(), recent_, found->second);
        return true;
    }
    const bool written = toDisk && core::AtomicFile::write(pathForKey(key), data);
    remember(key, data, written);
    if (toDisk && !written) {
        QV_LOG_WARN("a picture could not be written to the image cache");
        return false;
    }
    return true;
}

void ImageCache::remove(const std::string& key) {
    forget(key);
    std::error_code ec;
    fs::remove(pathForKey(key), ec);
}

void ImageCache::clearMemory() {
    recent_.clear();
    memory_.clear();
    memoryBytes_ = 0;
}

void ImageCache::clearDisk() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) fs::remove(entry.path(), ec);
    for (Entry& entry : recent_) entry.onDisk = false;
}

void ImageCache::remember(const std::string& key, const std::string& data, bool onDisk) {
    forget(key);
    if (data.size() > kMemoryLimit) return;
    recent_.push_front({key, data, onDisk});
    memory_[key] = recent_.begin();
    memoryBytes_ += data.size();
    while (memoryBytes_ > kMemoryLimit) forget(recent_.back().key);
}

void ImageCache::forget(const std::string& key) {
    const auto found = memory_.find(key);
    if (found == memory_.end()) return;
    memoryBytes_ -= found->second->data.size();
    recent_.erase(found->second);
    memory_.erase(found);
}

}  // namespace net
