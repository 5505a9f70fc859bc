#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPBottomSheet.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"

// The bottom sheet that shares one of the product's pages: to a WeChat chat, to the moments timeline, or as
// a QR code shown on screen. A message carries the page's title, description and a thumbnail, downloaded and
// shrunk to at most 50 KiB of JPEG first; each share to WeChat is counted, marked as a red envelope or not.
// Any touch outside the buttons closes the sheet without sharing. The key window holds it while it shows.
class ZOPShareView : public ZOPBottomSheet {
  public:
    // The targets, by tag.
    static constexpr std::int64_t kChat = 0;
    static constexpr std::int64_t kMoments = 1;
    static constexpr std::int64_t kQrCode = 3;

    static constexpr double kSheetHeight = 100;
    static constexpr double kButtonSide = 50;
    static constexpr double kButtonTop = 14;
    static constexpr std::size_t kThumbLimitBytes = 50 * 1024;
    static constexpr const char* kMediaTagName = "WECHAT_TAG_JUMP_SHOWRANK_ZOP";

    // A new sheet over the key window.
    static std::shared_ptr<ZOPShareView> shareView();
    ZOPShareView();

    void setWebpageUrl(std::string url) { webpageUrl_ = std::move(url); }
    void setTitle(std::string title) { title_ = std::move(title); }
    void setDesc(std::string desc) { desc_ = std::move(desc); }
    void setThumbImageUrl(std::string url) { thumbImageUrl_ = std::move(url); }
    void setIsHongbao(bool isHongbao) { isHongbao_ = isHongbao; }
    // Tags in display order; read back empty until set.
    const std::vector<std::int64_t>& datasource() const { return datasource_; }
    void setDatasource(std::vector<std::int64_t> tags) { datasource_ = std::move(tags); }
    const ui::Image& thumbImage() const { return thumbImage_; }
    // A thumbnail at hand: the message goes out without downloading one.
    void setThumbImage(ui::Image image, std::string jpegData);

    // Builds the sheet below the bottom edge, puts it on the key window and slides it up.
    void show();
    // One target's button and its name below it, in the sheet.
    std::shared_ptr<ui::Button> createButton(const ui::Rect& frame, std::int64_t tag);
    // The action of every target button.
    void shareToWx(std::int64_t tag);
    // Downloads and shrinks the thumbnail, then shares to the scene.
    void shareActionWithThumbImageUrl(const std::string& url, int scene);
    // Sends the page to WeChat and takes the sheet away.
    void shareActionWithScene(int scene);

    // The quality to encode a JPEG of `length` bytes again at so that it comes to about 50 KiB; nothing
    // when it is small enough as it is.
    static std::optional<double> recompressionQuality(std::size_t length);

  private:
    std::string webpageUrl_;
    std::string title_;
    std::string desc_;
    std::string thumbImageUrl_;
    ui::Image thumbImage_;
    std::string thumbData_;
    bool isHongbao_ = false;
    std::vector<std::int64_t> datasource_;
};
