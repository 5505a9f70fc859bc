/*
 * Waits until a set of pictures has finished loading, by checking the shared image cache and
 * loader.
 */
#include "tests/app/Goods/support/Pictures.h"

#include "platform/net/ImageCache.h"
#include "platform/net/ImageLoader.h"
#include "tests/support/resident/Resident.h"

namespace goodstest {

bool waitForPictures(const std::vector<std::string>& urls) {
    return qvtest::Resident::waitFor([&urls] {
        for (const auto& url : urls) {
            // A failed load counts as finished, or it would hold up the wait until the end. An
            // empty list passes at once.
            if (!net::ImageCache::shared().memoryImageData(url) &&
                !net::ImageLoader::shared().hasFailed(url)) {
                return false;
            }
        }
        return true;
    });
}

}  // namespace goodstest
