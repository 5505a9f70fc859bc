#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/drawing/Image.h"

// One entry of a segmented title bar: a title, or a picture shown in its place. An entry made with a picture
// address takes the picture from the disk cache, or downloads it and then tells every bar through
// kImageDownloadSuccessNotification (the entry is the notification's object).
class ZKSegmentItem : public std::enable_shared_from_this<ZKSegmentItem> {
  public:
    static constexpr const char* kImageDownloadSuccessNotification = "ZKSegmentItemImageDownloadSuccessKey";

    static std::shared_ptr<ZKSegmentItem> itemWithTitle(const std::string& title);
    static std::shared_ptr<ZKSegmentItem> itemWithTitle(const std::string& title, const ui::Image& image);
    // Looks the address up in the disk cache first.
    static std::shared_ptr<ZKSegmentItem> itemWithTitle(const std::string& title,
                                                        const std::string& imageUrl);
    // Without a picture, a non-empty address starts a download (retrying addresses that failed before).
    static std::shared_ptr<ZKSegmentItem> itemWithTitle(const std::string& title, const std::string& imageUrl,
                                                        const ui::Image& image);

    ZKSegmentItem(std::string title, std::string imageUrl, ui::Image image);
    ~ZKSegmentItem();
    ZKSegmentItem(const ZKSegmentItem&) = delete;
    ZKSegmentItem& operator=(const ZKSegmentItem&) = delete;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    const std::string& imageUrl() const { return imageUrl_; }
    void setImageUrl(const std::string& url) { imageUrl_ = url; }
    const ui::Image& image() const { return image_; }
    void setImage(const ui::Image& image) { image_ = image; }

  private:
    void startDownload();

    std::string title_;
    std::string imageUrl_;
    ui::Image image_;
    std::uint64_t loadId_ = 0;
};
