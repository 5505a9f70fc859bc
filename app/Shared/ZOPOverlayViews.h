#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class NavigationController;
}

// The views laid over the whole window that links open: the share sheet, the notice card and the WeChat
// login sheet. The pop-up views install themselves here at launch; until one is installed, a request for it
// is logged and dropped.
class ZOPOverlayViews {
  public:
    // What the share sheet shows and where it may share to (0 WeChat chat, 1 WeChat moments, 3 the page's
    // QR code).
    struct Share {
        std::string title;
        std::string desc;
        std::string thumbImageUrl;
        std::string webpageUrl;
        bool isHongbao = false;
        std::vector<int> datasource;
        bool operator==(const Share&) const = default;
    };
    using ShareSheet = std::function<void(const Share& share)>;
    // A card with a picture and a title whose action button runs `complete`.
    using NoticeCard = std::function<void(const std::string& image, const std::string& title,
                                          std::function<void()> complete)>;
    // The WeChat login sheet, presenting what it needs over `presenter`.
    using WeChatLoginSheet = std::function<void(const std::shared_ptr<ui::NavigationController>& presenter)>;

    static void setShareSheet(ShareSheet sheet);
    static void setNoticeCard(NoticeCard card);
    static void setWeChatLoginSheet(WeChatLoginSheet sheet);

    static void showShareSheet(const Share& share);
    static void showNoticeCard(const std::string& image, const std::string& title,
                               std::function<void()> complete);
    static void showWeChatLoginSheet(const std::shared_ptr<ui::NavigationController>& presenter);
};
