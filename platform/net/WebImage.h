#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpError.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/drawing/Image.h"

namespace ui {
class ImageView;
}

namespace net {

// Remote pictures as ui images: loading a URL into an image view with a placeholder, downloads with a
// completion, cache look-up and storing by key, prefetching. Built on the shared image loader and cache; the
// decoded images of recent pictures are kept in memory as well. Main thread only.
class WebImage {
  public:
    // The picture (empty on failure) and the error of a failed load.
    using Completion = std::function<void(const ui::Image& image, const std::optional<HttpError>& error)>;

    // Shows `placeholder` at once, then the picture of `url` when it arrives; a failed load leaves the
    // placeholder. Replaces any load still running for this view. The view is held weakly.
    static void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                         const ui::Image& placeholder = {}, bool retryFailed = true,
                         Completion completion = {});
    // Stops the view's running load, if any.
    static void cancelLoad(const ui::ImageView& view);

    // Decoded pictures are shared by every view that shows the same key; besides those still shown, the most
    // recently used are kept in memory up to this many bytes of pixels (the raw bytes stay cached).
    static constexpr std::size_t kDecodedMemoryLimit = 2 * 1024 * 1024;

    // Loads `url` (cache first); the completion runs once unless cancelled through the loader.
    static ImageLoader::LoadId loadImage(const std::string& url, bool retryFailed, Completion completion);

    // The picture stored under `key`: memory, then disk; empty when none.
    static ui::Image imageFromCache(const std::string& key);
    static ui::Image imageFromDiskCache(const std::string& key);
    // Stores a picture under `key` (as PNG) in memory and on disk.
    static void storeImage(const ui::Image& image, const std::string& key);
    // Forgets the decoded and raw pictures held in memory (memory warnings).
    static void clearMemory();

    static void prefetch(const std::vector<std::string>& urls);

    // Decodes picture bytes (JPEG, PNG, WebP) at 1 pixel a point, or 2 or 3 when the key's file name ends in
    // "@2x" or "@3x"; empty when the bytes are no picture.
    static ui::Image decode(const std::string& key, const std::string& data);
};

}  // namespace net
