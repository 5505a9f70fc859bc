/*
 * Holds pictures in two ways: a recency list that owns its images up to a byte limit, and weak
 * pointers that reach pixels still owned elsewhere. Storing fills both; finding tries the list
 * first, then brings a live weak entry back into it. The list, its index and the byte count must
 * change together.
 */
#include "platform/ui/drawing/ImageMemory.h"

namespace ui {

namespace {

std::size_t bytesOf(const Image& image) {
    return static_cast<std::size_t>(image.pixelWidth()) * static_cast<std::size_t>(image.pixelHeight()) * 4;
}

}  // namespace

Image ImageMemory::find(const std::string& key) {
    if (const auto found = kept_.find(key); found != kept_.end()) {
        // Splicing moves the node without invalidating the iterator held in kept_.
        order_.splice(order_.begin(), order_, found->second);
        return found->second->image;
    }
    const auto held = held_.find(key);
    if (held == held_.end()) return {};
    auto data = held->second.lock();
    if (!data) {
        held_.erase(held);
        return {};
    }
    const Image image(std::move(data));
    keep(key, image);
    return image;
}

void ImageMemory::store(const std::string& key, const Image& image) {
    if (image.isEmpty()) return;
    keep(key, image);
    held_[key] = image.data();
    // The threshold grows with what the last sweep left, so sweeps stay rare: after one leaving
    // 100 entries, the next comes at 265.
    if (held_.size() > 2 * sweptSize_ + 64) {
        std::erase_if(held_, [](const auto& entry) { return entry.second.expired(); });
        sweptSize_ = held_.size();
    }
}

void ImageMemory::clear() {
    order_.clear();
    kept_.clear();
    held_.clear();
    bytes_ = 0;
}

void ImageMemory::keep(const std::string& key, const Image& image) {
    forget(key);
    order_.push_front({key, image});
    kept_[key] = order_.begin();
    // A picture bigger than the whole limit pushes out everything, itself included, and is then
    // reachable only through held_.
    bytes_ += bytesOf(image);
    while (bytes_ > limit_ && !order_.empty()) forget(order_.back().key);
}

void ImageMemory::forget(const std::string& key) {
    const auto found = kept_.find(key);
    if (found == kept_.end()) return;
    bytes_ -= bytesOf(found->second->image);
    // The key may refer into this very node (keep passes order_.back().key), so it must not be
    // read after this erase.
    order_.erase(found->second);
    kept_.erase(found);
}

}  // namespace ui
