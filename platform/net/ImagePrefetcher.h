#pragma once

#include <string>
#include <vector>

#include "platform/net/ImageLoader.h"

namespace net {

// Loads pictures into the image cache ahead of display. A new list replaces the one still loading.
// Main thread only.
class ImagePrefetcher {
  public:
    static ImagePrefetcher& shared();
    explicit ImagePrefetcher(ImageLoader& loader);
    ~ImagePrefetcher();
    ImagePrefetcher(const ImagePrefetcher&) = delete;
    ImagePrefetcher& operator=(const ImagePrefetcher&) = delete;

    void prefetch(const std::vector<std::string>& urls);
    void cancelPrefetching();
    // Loads of the current list still running.
    std::size_t pending() const { return loads_.size(); }

  private:
    ImageLoader& loader_;
    std::vector<ImageLoader::LoadId> loads_;
};

}  // namespace net
