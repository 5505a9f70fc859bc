/*
 * Keeps what the application tells the push service in one shared object and passes injected
 * messages on to the application. Setters change the state at once, while callbacks and remote
 * notifications are posted to the main loop and arrive later.
 */
#include "platform/services/PushService.h"

#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/HexDigest.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/feedback/StatusBarNotification.h"

namespace services {

namespace {

// How long a local notification shown in front stays.
constexpr double kFrontBannerSeconds = 3.0;

}  // namespace

PushService& PushService::shared() {
    static PushService service;
    return service;
}

// Nine bytes make 18 hex digits. The same token always gives the same identifier.
std::string PushService::registrationID() const {
    if (deviceToken_.empty()) return "";
    // The first nine bytes of the token's SHA-256.
    return core::sha256Hex(deviceToken_).substr(0, 18);
}

void PushService::registerForRemoteNotificationTypes(int types) {
    notificationTypes_ = types;
    core::ApplicationLifecycle::shared().registerForRemoteNotifications();
}

void PushService::setTags(const std::set<std::string>& tags, const std::string& alias,
                          TagsCallback callback) {
    tags_ = tags;
    alias_ = alias;
    ++tagUpdates_;
    // The task owns copies, so a later update cannot change what this callback reports.
    core::RunLoop::main().post([callback = std::move(callback), tags, alias] {
        if (callback) callback(kSuccess, tags, alias);
    });
}

void PushService::deliverRemoteNotification(const nlohmann::json& payload) {
    // The handler is looked up when the task runs, so one installed after this call but before
    // then still gets the notification.
    core::RunLoop::main().post([this, payload] {
        if (remoteHandler_) {
            remoteHandler_(payload);
        } else {
            core::ApplicationLifecycle::shared().receiveRemoteNotification(payload);
        }
    });
}

void PushService::deliverCustomMessage(const std::string& content, const nlohmann::json& extras) {
    core::NotificationCenter::defaultCenter().postAsync(kCustomMessageNotification,
                                                        {{"content", content}, {"extras", extras}});
}

void PushService::showLocalNotificationAtFront(const core::LocalNotification& notification) {
    // Recorded even when the text is empty and no banner appears.
    shownLocal_.push_back(notification.alertBody);
    if (!notification.alertBody.empty()) {
        ui::StatusBarNotification::showWithStatus(notification.alertBody, kFrontBannerSeconds);
    }
}

// Also removes the installed handler.
void PushService::resetForTesting() {
    *this = PushService();
}

}  // namespace services
