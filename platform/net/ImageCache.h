#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace net {

// The remote-image loader's cache of picture bytes by key (the URL text), in memory and on disk
// ("<data folder>/Caches/RemoteImages"), surviving a new process. Keys are data, never paths: each picture
// lives in a file named after the SHA-256 of its key. Main thread only.
class ImageCache {
  public:
    // The most bytes kept in memory; the least recently used pictures leave first.
    static constexpr std::size_t kMemoryLimit = 32 * 1024 * 1024;

    static ImageCache& shared();
    explicit ImageCache(std::string folder);
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // Memory first, then disk (a picture found on disk is kept in memory from then on).
    std::optional<std::string> imageData(const std::string& key);
    std::optional<std::string> memoryImageData(const std::string& key);
    std::optional<std::string> diskImageData(const std::string& key) const;

    // Keeps the picture in memory and, when `toDisk`, writes it to disk; returns false when the disk write
    // failed. The same bytes stored again under a key already written (each view that waited on one download
    // stores what it got) are not written again.
    bool store(const std::string& key, const std::string& data, bool toDisk = true);
    void remove(const std::string& key);
    void clearMemory();
    void clearDisk();

    const std::string& folder() const { return folder_; }
    // The file a key's picture is kept in.
    std::string pathForKey(const std::string& key) const;
    std::size_t memoryBytes() const { return memoryBytes_; }

  private:
    struct Entry {
        std::string key;
        std::string data;
        bool onDisk = false;  // the file holds these bytes
    };

    void remember(const std::string& key, const std::string& data, bool onDisk);
    void forget(const std::string& key);

    std::string folder_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<std::string, decltype(recent_)::iterator> memory_;
    std::size_t memoryBytes_ = 0;
};

}  // namespace net
