#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/LocalNotification.h"
#include "platform/services/Coordinate.h"

namespace services {

// The push-notification service client. The application sets it up, hands it the device token and the
// notifications it receives, and gives it tags, an alias and the device position. Notifications and custom
// messages are injected (by tests or the stand-in gateway): a remote notification goes to the handler the
// application installs; a custom message is posted on the default notification centre as
// kCustomMessageNotification with {"content", "extras"}. Everything is recorded for tests. Main thread only.
class PushService {
  public:
    static constexpr const char* kCustomMessageNotification = "PushServiceDidReceiveCustomMessage";
    // Result code of a successful tag and alias update.
    static constexpr int kSuccess = 0;

    using TagsCallback =
        std::function<void(int code, const std::set<std::string>& tags, const std::string& alias)>;

    static PushService& shared();

    // The notification kinds asked for (bit set: badge 1, sound 2, alert 4); also registers the application
    // for remote notifications, so the application delegate gets its device token.
    void registerForRemoteNotificationTypes(int types);
    void setup(const nlohmann::json& launchOptions) {
        launchOptions_ = launchOptions;
        isSetUp_ = true;
    }
    void registerDeviceToken(const std::string& token) { deviceToken_ = token; }
    // The service's identifier of this device, derived from the device token ("" before one was given).
    std::string registrationID() const;

    // Replaces the tags and the alias; the callback gets the result on the main loop.
    void setTags(const std::set<std::string>& tags, const std::string& alias, TagsCallback callback);
    void setLocation(const Coordinate& position) { location_ = position; }
    // The application hands over a notification it received.
    void handleRemoteNotification(const nlohmann::json& payload) { handled_.push_back(payload); }
    // Shows a local notification's text in front of the application, as the service's in-app banner does
    // (every notification, none is held back by an identifier).
    void showLocalNotificationAtFront(const core::LocalNotification& notification);

    // Where injected remote notifications go; without a handler, to the application delegate.
    void setRemoteNotificationHandler(std::function<void(const nlohmann::json& payload)> handler) {
        remoteHandler_ = std::move(handler);
    }
    // Injection: a remote notification arrives (on the main loop).
    void deliverRemoteNotification(const nlohmann::json& payload);
    // Injection: a custom message arrives (posted on the main loop).
    void deliverCustomMessage(const std::string& content,
                              const nlohmann::json& extras = nlohmann::json::object());

    // What was asked of the service.
    int notificationTypes() const { return notificationTypes_; }
    bool isSetUp() const { return isSetUp_; }
    const nlohmann::json& launchOptions() const { return launchOptions_; }
    const std::string& deviceToken() const { return deviceToken_; }
    const std::set<std::string>& tags() const { return tags_; }
    const std::string& alias() const { return alias_; }
    int tagUpdates() const { return tagUpdates_; }
    const std::optional<Coordinate>& location() const { return location_; }
    const std::vector<nlohmann::json>& handledNotifications() const { return handled_; }
    const std::vector<std::string>& shownLocalNotifications() const { return shownLocal_; }

    void resetForTesting();

  private:
    int notificationTypes_ = 0;
    bool isSetUp_ = false;
    nlohmann::json launchOptions_;
    std::string deviceToken_;
    std::set<std::string> tags_;
    std::string alias_;
    int tagUpdates_ = 0;
    std::optional<Coordinate> location_;
    std::vector<nlohmann::json> handled_;
    std::vector<std::string> shownLocal_;
    std::function<void(const nlohmann::json&)> remoteHandler_;
};

}  // namespace services
