#include "platform/net/ImagePrefetcher.h"

#include <algorithm>
#include <memory>

namespace net {

ImagePrefetcher& ImagePrefetcher::shared() {
    static ImagePrefetcher prefetcher(ImageLoader::shared());
    return prefetcher;
}

ImagePrefetcher::ImagePrefetcher(ImageLoader& loader) : loader_(loader) {}

ImagePrefetcher::~ImagePrefetcher() {
    cancelPrefetching();
}

void ImagePrefetcher::prefetch(const std::vector<std::string>& urls) {
    cancelPrefetching();
    for (const auto& url : urls) {
        // Each load removes itself when it ends; a load that ended at once (cached) gives id 0.
        auto id = std::make_shared<ImageLoader::LoadId>(0);
        *id = loader_.load(url, false, [this, id](const auto&, const auto&, ImageLoader::CacheType) {
            std::erase(loads_, *id);
        });
        if (*id != 0) loads_.push_back(*id);
    }
}

void ImagePrefetcher::cancelPrefetching() {
    for (const auto id : loads_) loader_.cancel(id);
    loads_.clear();
}

}  // namespace net
