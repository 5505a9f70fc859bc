#pragma once

#include <memory>

#include "platform/core/DesktopOpener.h"

namespace core {
class Url;
}

namespace ui {
class AlertView;
}

namespace host {

// The application's outside links (web pages, calls, mail) go to the desktop through core::DesktopOpener.
// Where nothing there opens one, the resident is told so in an alert that shows what could not be opened,
// with "复制" to copy it: a telephone number, to be dialled on a phone, or the link.
class DesktopLinks {
  public:
    static constexpr const char* kCannotOpenTitle = "无法打开链接";
    static constexpr const char* kCannotCallMessage = "这台电脑不能拨打电话，请用手机拨打这个号码";
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kCopyTitle = "复制";

    // Makes the desktop, reached through `commands`, the application's outside opener.
    static void install(core::DesktopOpener::Commands commands = {});
    // The alert that says the link could not be opened (shown); none for a call without a number.
    static std::shared_ptr<ui::AlertView> showCannotOpen(const core::Url& url);
};

}  // namespace host
