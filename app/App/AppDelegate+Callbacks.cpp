// What reaches the application from outside after launch: links, shortcuts, notifications, WeChat's answers,
// reachability changes and the version check.
#include <cstdlib>
#include <utility>

#include "app/Account/Public/ZOPWXAuthorization.h"
#include "app/App/AppDelegate.h"
#include "app/Foundation/ZOPStatusBarNotice.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PercentEncoding.h"
#include "platform/services/PushService.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Window.h"

namespace {

constexpr const char* kWalletResultHost = "safepay";
constexpr const char* kNetworkLostText = "网络不可用";
constexpr const char* kNetworkBackText = "网络已连接";
constexpr double kNetworkNoticeSeconds = 2.0;
constexpr const char* kYes = "Y";

std::function<void(int)>& processExit() {
    static std::function<void(int)> exit = [](int code) { std::exit(code); };
    return exit;
}

}  // namespace

void AppDelegate::setProcessExitForTesting(std::function<void(int code)> exit) {
    processExit() = exit ? std::move(exit) : [](int code) { std::exit(code); };
}

void AppDelegate::declareUrlSchemes() {
    const auto toApplication = [](const core::Url& url) {
        return core::ApplicationLifecycle::shared().openURL(url);
    };
    auto& application = core::Application::shared();
    application.registerHandler(ZOPUrlHandle::kScheme, toApplication);
    if (const std::string weChatId = weChatAppId(); !weChatId.empty())
        application.registerHandler(weChatId, toApplication);
}

bool AppDelegate::applicationOpenURL(const core::Url& url) {
    // The wallet answers through any scheme; only a payment this process started may take the answer.
    if (url.host() == kWalletResultHost) {
        const std::string query = url.query();
        ZOPPayOrder::sharedInstance().paymentResultStr(query.empty() ? std::nullopt
                                                                     : core::percentDecode(query));
        return true;
    }
    // The application id is lower case ("wx" and hexadecimal digits), as the parsed scheme is.
    const std::string& weChatId = services::WeChatApp::shared().appId();
    if (!weChatId.empty() && url.scheme() == weChatId) {
        return services::WeChatApp::shared().handleOpenURL(
            url, [this](const services::WeChatResponse& response) { onResp(response); });
    }
    if (url.scheme() == ZOPUrlHandle::kScheme) ZOPUrlHandle::sharedInstance().handelUrl(url.string());
    return true;
}

void AppDelegate::applicationPerformActionForShortcutItem(const core::ShortcutItem& item,
                                                          const std::function<void(bool)>& completion) {
    if (!item.type.empty()) ZOPUrlHandle::sharedInstance().handelUrl(item.type);
    if (completion) completion(!item.type.empty());
}

void AppDelegate::applicationDidRegisterForRemoteNotifications(const std::string& deviceToken) {
    services::PushService::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}

void AppDelegate::applicationDidReceiveRemoteNotification(const nlohmann::json& payload) {
    services::PushService::shared().handleRemoteNotification(payload);
    parseRemoteNotification(payload);
}

void AppDelegate::applicationDidReceiveLocalNotification(const core::LocalNotification& notification) {
    parseRemoteNotification(notification.userInfo);
    services::PushService::shared().showLocalNotificationAtFront(notification);
}

void AppDelegate::networkDidReceiveMessage(const core::Notification& notification) {
    // The message's content and its extras' "customizeField1" carry nothing the application acts on: the
    // message itself is the signal to refresh the resident's session.
    const auto& info = notification.userInfo;
    QV_LOG_DEBUG("push message received (content {}, extras {})", info.contains("content"),
                 info.contains("extras"));
    autoLogin();
}

void AppDelegate::parseRemoteNotification(const nlohmann::json& payload) {
    // Only a notification the resident opened (the application is inactive then) opens its link.
    if (core::ApplicationLifecycle::shared().state() != core::ApplicationState::Inactive) return;
    if (!payload.is_object()) return;
    const auto action = payload.find("action");
    if (action == payload.end() || !action->is_string() || action->get_ref<const std::string&>().empty())
        return;
    ZOPUrlHandle::sharedInstance().handelUrl(action->get<std::string>());
}

void AppDelegate::onResp(const services::WeChatResponse& response) {
    switch (response.kind) {
        case services::WeChatResponse::Kind::Pay:
            ZOPWXPayOrder::sharedInstance().handlePayResp(response);
            return;
        case services::WeChatResponse::Kind::Auth:
            ZOPWXAuthorization::shared().handleResponse(response);
            return;
        case services::WeChatResponse::Kind::Share:
            return;
    }
}

void AppDelegate::autoCheckVersion() {
    // lifetime: the application delegate's calls belong to the program, not to a screen.
    ZOPNetAPIManager::sharedManager().checkupdateWithBlock(
        [](const std::optional<ZOPUpdate>& update, const ZOPNetAPIManager::Error&) {
            if (!update) return;
            const std::string url = update->url;
            if (update->forceupdate == kYes) {
                // The only way out: the store page, then the process ends.
                auto alert = std::make_shared<ui::AlertView>(update->title, update->message, "",
                                                             std::vector<std::string>{texts::ok});
                alert->setButtonBlock(0, [url] {
                    core::Application::shared().openURL(url);
                    processExit()(0);
                });
                alert->show();
            } else if (update->optionalupdate == kYes) {
                auto alert = std::make_shared<ui::AlertView>(update->title, update->message, texts::cancel,
                                                             std::vector<std::string>{"更新"});
                alert->setButtonBlock(1, [url] { core::Application::shared().openURL(url); });
                alert->show();
            }
        });
}

void AppDelegate::reachabilityStatusChanged(std::int64_t status) {
    if (status == 0) {
        ZOPStatusBarNotice::show(kNetworkLostText, ZOPStatusBarNotice::Style::Error, kNetworkNoticeSeconds);
    } else if (currentNetworkStatus_ == 0) {
        ZOPStatusBarNotice::show(kNetworkBackText, ZOPStatusBarNotice::Style::Success, kNetworkNoticeSeconds);
        if (!ZOPSettings::sharedInstance().ad()) fetchAd();
        core::NotificationCenter::defaultCenter().post(kNetworkChangeReachableNotify);
    }
    currentNetworkStatus_ = status;
}
