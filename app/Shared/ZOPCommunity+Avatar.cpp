/*
 * Looks the placeholder up on disk before drawing it from the title. The key holds the id alone,
 * so a changed title does not by itself cause a redraw.
 */
#include "app/Shared/ZOPCommunity+Avatar.h"

#include "app/Foundation/Categories/UIImage+EX.h"
#include "platform/net/ImageCache.h"

std::string defaultAvatarImageKey(const ZOPCommunity& community) {
    return "ZOPCommunityAvatar_" + std::to_string(community.id);
}

ui::Image defaultAvatarImage(const ZOPCommunity& community) {
    auto& cache = net::ImageCache::shared();
    const std::string key = defaultAvatarImageKey(community);
    if (const auto data = cache.diskImageData(key)) {
        const ui::Image cached = ui::Image::fromData(*data, 2.0);
        // Stored data that gives no picture falls through to a fresh drawing, which replaces it.
        if (!cached.isEmpty()) return cached;
    }
    const ui::Image drawn = createImageWithTitle(community.title);
    cache.store(key, drawn.pngData());
    return drawn;
}
