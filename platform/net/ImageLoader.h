#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/net/HttpError.h"

namespace net {

class ImageCache;
class ImageDownloader;

// Loads pictures by URL through the image cache and the downloader: a picture in the cache is answered at
// once (memory, then disk), anything else is downloaded, stored under its URL text and answered on the main
// loop. A URL whose picture cannot be had (bad answer, not a picture, bad URL) is remembered as failed and
// not fetched again unless the caller asks to retry failed URLs. Main thread only.
class ImageLoader {
  public:
    enum class CacheType { None, Memory, Disk };
    using Completion = std::function<void(const std::optional<std::string>& data,
                                          const std::optional<HttpError>& error, CacheType cacheType)>;
    using LoadId = std::uint64_t;

    static ImageLoader& shared();
    ImageLoader(ImageCache& cache, ImageDownloader& downloader);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Loads `url`; the completion runs exactly once unless the load is cancelled first (at once for cached
    // pictures and refused URLs). Returns 0 when the load ended before this returned.
    LoadId load(const std::string& url, bool retryFailed, Completion completion);
    void cancel(LoadId id);

    bool hasFailed(const std::string& url) const { return failed_.count(url) != 0; }

    ImageCache& cache() { return cache_; }
    ImageDownloader& downloader() { return downloader_; }

  private:
    static bool isLasting(const HttpError& error);

    ImageCache& cache_;
    ImageDownloader& downloader_;
    std::map<std::string, HttpError> failed_;
    std::map<LoadId, std::uint64_t> downloads_;  // load id -> downloader request id
    LoadId nextId_ = 1;
};

}  // namespace net
