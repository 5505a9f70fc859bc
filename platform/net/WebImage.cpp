/*
 * Loads remote pictures through the shared loader, keeping decoded pictures by key and the running
 * load of each view. setImage() cancels the view's earlier load, shows the placeholder and calls
 * loadImage(), which answers from decoded memory or has the loader fetch bytes to decode. The URL
 * serves as the key, so a picture that loadImage() decoded can be found by imageFromCache() under
 * that URL.
 */
#include "platform/net/WebImage.h"

#include <map>
#include <unordered_map>

#include "platform/net/ImageCache.h"
#include "platform/net/ImagePrefetcher.h"
#include "platform/ui/drawing/ImageMemory.h"
#include "platform/ui/views/ImageView.h"

namespace net {

namespace {

// Decoded pictures by key.
ui::ImageMemory& decodedImages() {
    static ui::ImageMemory images(WebImage::kDecodedMemoryLimit);
    return images;
}

// The running load of each image view.
std::map<const ui::ImageView*, ImageLoader::LoadId>& viewLoads() {
    static std::map<const ui::ImageView*, ImageLoader::LoadId> loads;
    return loads;
}

}  // namespace

ui::Image WebImage::decode(const std::string& key, const std::string& data) {
    double scale = 1.0;
    if (key.find("@2x.") != std::string::npos) scale = 2.0;
    if (key.find("@3x.") != std::string::npos) scale = 3.0;
    return ui::Image::fromData(data, scale);
}

ImageLoader::LoadId WebImage::loadImage(const std::string& url, bool retryFailed, Completion completion) {
    // A held picture completes within this call, and the 0 returned means there is no load to
    // cancel.
    if (const ui::Image held = decodedImages().find(url); !held.isEmpty()) {
        if (completion) completion(held, std::nullopt);
        return 0;
    }
    return ImageLoader::shared().load(url, retryFailed,
                                      [url, completion = std::move(completion)](
                                          const std::optional<std::string>& data,
                                          const std::optional<HttpError>& error, ImageLoader::CacheType) {
                                          ui::Image image;
                                          std::optional<HttpError> failure = error;
                                          if (data) {
                                              image = decode(url, *data);
                                              // Bytes that do not decode become a failure of their
                                              // own, unless the loader already gave an error.
                                              if (image.isEmpty() && !failure)
                                                  failure = HttpError::make(HttpErrorKind::BadContent);
                                              decodedImages().store(url, image);
                                          }
                                          if (completion) completion(image, failure);
                                      });
}

void WebImage::setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                        const ui::Image& placeholder, bool retryFailed, Completion completion) {
    if (!view) return;
    // Cancelled first, so the earlier picture does not arrive over the new placeholder, not even
    // when the new URL is empty.
    cancelLoad(*view);
    view->setImage(placeholder);
    if (url.empty()) {
        if (completion) completion({}, HttpError::make(HttpErrorKind::BadUrl));
        return;
    }
    const ui::ImageView* key = view.get();
    auto finished = std::make_shared<bool>(false);
    const auto id = loadImage(
        url, retryFailed,
        [weakView = std::weak_ptr<ui::ImageView>(view), key, finished, completion = std::move(completion)](
            const ui::Image& image, const std::optional<HttpError>& error) {
            *finished = true;
            // Removed before the completion runs, so a new load it starts for this view keeps its
            // entry; also done when the view is gone.
            viewLoads().erase(key);
            const auto target = weakView.lock();
            if (!target) return;
            if (!image.isEmpty()) target->setImage(image);
            if (completion) completion(image, error);
        });
    // The callback may have run inside loadImage(), before the id was known. Recording it then
    // would leave an entry for a finished load, or replace that of a load the completion started.
    if (id != 0 && !*finished) viewLoads()[key] = id;
}

void WebImage::cancelLoad(const ui::ImageView& view) {
    const auto found = viewLoads().find(&view);
    if (found == viewLoads().end()) return;
    ImageLoader::shared().cancel(found->second);
    viewLoads().erase(found);
}

ui::Image WebImage::imageFromCache(const std::string& key) {
    if (const ui::Image held = decodedImages().find(key); !held.isEmpty()) return held;
    const auto data = ImageCache::shared().imageData(key);
    if (!data) return {};
    const ui::Image image = decode(key, *data);
    decodedImages().store(key, image);
    return image;
}

ui::Image WebImage::imageFromDiskCache(const std::string& key) {
    // Goes past the decoded pictures and keeps nothing there.
    const auto data = ImageCache::shared().diskImageData(key);
    return data ? decode(key, *data) : ui::Image();
}

void WebImage::storeImage(const ui::Image& image, const std::string& key) {
    if (image.isEmpty()) return;
    decodedImages().store(key, image);
    ImageCache::shared().store(key, image.pngData());
}

void WebImage::clearMemory() {
    decodedImages().clear();
    ImageCache::shared().clearMemory();
}

void WebImage::prefetch(const std::vector<std::string>& urls) {
    ImagePrefetcher::shared().prefetch(urls);
}

}  // namespace net
