// What reaches the application from outside after launch: links, shortcuts, notifications, WeChat's answers,
// reachability changes and the version check.
#include "app/App/AppDelegate.h"

bool AppDelegate::applicationOpenURL(const core::Url& /*url*/) {
    return true;
}

void AppDelegate::applicationPerformActionForShortcutItem(const core::ShortcutItem& /*item*/,
                                                          const std::function<void(bool)>& completion) {
    if (completion) {
        completion(false);
    }
}

void AppDelegate::applicationDidRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}

void AppDelegate::applicationDidFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}

void AppDelegate::applicationDidReceiveRemoteNotification(const nlohmann::json& /*payload*/) {}

void AppDelegate::applicationDidReceiveLocalNotification(const core::LocalNotification& /*notification*/) {}

void AppDelegate::networkDidReceiveMessage(const core::Notification& /*notification*/) {}

void AppDelegate::parseRemoteNotification(const nlohmann::json& /*payload*/) {}

void AppDelegate::onResp(const services::WeChatResponse& /*response*/) {}

void AppDelegate::autoCheckVersion() {}

void AppDelegate::reachabilityStatusChanged(std::int64_t status) {
    currentNetworkStatus_ = status;
}
