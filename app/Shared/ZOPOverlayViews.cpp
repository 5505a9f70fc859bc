/*
 * Keeps one replaceable callback for each of the three overlays and forwards requests to it. The
 * setters store a callback in the state that installed() holds, and the show functions test it
 * before the call, because calling an empty std::function throws std::bad_function_call. Setting a
 * callback again replaces the earlier one.
 */
#include "app/Shared/ZOPOverlayViews.h"

#include "platform/core/Log.h"

namespace {

struct Installed {
    ZOPOverlayViews::ShareSheet share;
    ZOPOverlayViews::NoticeCard notice;
    ZOPOverlayViews::WeChatLoginSheet weChatLogin;
};

Installed& installed() {
    // Built on the first call, so a setter works even while other static objects are still being
    // constructed.
    static Installed views;
    return views;
}

}  // namespace

void ZOPOverlayViews::setShareSheet(ShareSheet sheet) {
    installed().share = std::move(sheet);
}

void ZOPOverlayViews::setNoticeCard(NoticeCard card) {
    installed().notice = std::move(card);
}

void ZOPOverlayViews::setWeChatLoginSheet(WeChatLoginSheet sheet) {
    installed().weChatLogin = std::move(sheet);
}

void ZOPOverlayViews::showShareSheet(const Share& share) {
    if (!installed().share) {
        QV_LOG_WARN("no share sheet installed; the share is dropped");
        return;
    }
    installed().share(share);
}

// When the card is dropped, `complete` is destroyed without being run.
void ZOPOverlayViews::showNoticeCard(const std::string& image, const std::string& title,
                                     std::function<void()> complete) {
    if (!installed().notice) {
        QV_LOG_WARN("no notice card installed; the card is dropped");
        return;
    }
    installed().notice(image, title, std::move(complete));
}

void ZOPOverlayViews::showWeChatLoginSheet(const std::shared_ptr<ui::NavigationController>& presenter) {
    if (!installed().weChatLogin) {
        QV_LOG_WARN("no WeChat login sheet installed; the sheet is not shown");
        return;
    }
    installed().weChatLogin(presenter);
}
