/*
 * Builds title entries and fetches their pictures. The shorter factories feed the longest one,
 * which starts a download only when it has an address but no picture. The load id ties a running
 * download to the entry's lifetime: it is non-zero while a load is pending, and the destructor
 * cancels by it.
 */
#include "app/Foundation/Widgets/ZKSegmentItem.h"

#include "platform/core/NotificationCenter.h"
#include "platform/net/ImageLoader.h"
#include "platform/net/WebImage.h"

std::shared_ptr<ZKSegmentItem> ZKSegmentItem::itemWithTitle(const std::string& title) {
    return itemWithTitle(title, ui::Image());
}

std::shared_ptr<ZKSegmentItem> ZKSegmentItem::itemWithTitle(const std::string& title,
                                                            const ui::Image& image) {
    return itemWithTitle(title, std::string(), image);
}

std::shared_ptr<ZKSegmentItem> ZKSegmentItem::itemWithTitle(const std::string& title,
                                                            const std::string& imageUrl) {
    // A cache miss that yields an empty picture leads to a download in the next factory.
    return itemWithTitle(title, imageUrl, net::WebImage::imageFromDiskCache(imageUrl));
}

std::shared_ptr<ZKSegmentItem> ZKSegmentItem::itemWithTitle(const std::string& title,
                                                            const std::string& imageUrl,
                                                            const ui::Image& image) {
    auto item = std::make_shared<ZKSegmentItem>(title, imageUrl, image);
    // Started here and not in the constructor, because weak_from_this() is empty until a
    // shared_ptr owns the entry.
    if (image.isEmpty() && !imageUrl.empty()) item->startDownload();
    return item;
}

ZKSegmentItem::ZKSegmentItem(std::string title, std::string imageUrl, ui::Image image)
    : title_(std::move(title)), imageUrl_(std::move(imageUrl)), image_(std::move(image)) {}

// A picture that arrives for an entry nobody holds any more is of no use.
ZKSegmentItem::~ZKSegmentItem() {
    if (loadId_ != 0) net::ImageLoader::shared().cancel(loadId_);
}

void ZKSegmentItem::startDownload() {
    std::weak_ptr<ZKSegmentItem> weakSelf = weak_from_this();
    const auto id = net::WebImage::loadImage(
        imageUrl_, true, [weakSelf](const ui::Image& image, const std::optional<net::HttpError>&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Cleared first, so that the destructor does not cancel a load that has ended, even a
            // failed one.
            self->loadId_ = 0;
            if (image.isEmpty()) return;
            // Stored before posting, because the bars read the picture from the entry when they
            // lay out again.
            self->image_ = image;
            core::NotificationCenter::defaultCenter().post(kImageDownloadSuccessNotification, {}, self.get());
        });
    // 0 when the load was answered before returning (its completion has run).
    loadId_ = id;
}
