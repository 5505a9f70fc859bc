#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/drawing/Image.h"

namespace ui {

// Decoded pictures by key, for a picture's users to share one copy of its pixels: a picture still held by
// anyone (a view showing it) is found again, and the most recently used pictures are kept besides while
// their pixels stay within a limit, so that one used again soon is not decoded again. Main thread only.
class ImageMemory {
  public:
    explicit ImageMemory(std::size_t limit) : limit_(limit) {}
    ImageMemory(const ImageMemory&) = delete;
    ImageMemory& operator=(const ImageMemory&) = delete;

    // The picture stored under `key`, or an empty image when it is neither kept nor held by anyone.
    Image find(const std::string& key);
    void store(const std::string& key, const Image& image);
    void clear();

    // The bytes of pixels this memory itself keeps.
    std::size_t keptBytes() const { return bytes_; }

  private:
    struct Entry {
        std::string key;
        Image image;
    };
    void keep(const std::string& key, const Image& image);
    void forget(const std::string& key);

    std::size_t limit_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> kept_;
    std::size_t bytes_ = 0;
    // Every picture stored, held or not; those nobody holds any more are swept out now and then.
    std::unordered_map<std::string, std::weak_ptr<const detail::ImageData>> held_;
    std::size_t sweptSize_ = 0;
};

}  // namespace ui
