#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/LocalNotification.h"
#include "platform/core/ShortcutItem.h"
#include "platform/core/Url.h"

namespace core {

// Where the application is in its life: in front and taking touches, in front but not taking them (the window
// lost the focus, or the process is still launching), or out of sight (the window is minimised).
enum class ApplicationState { Active, Inactive, Background };

// What the process tells the application about its life and about what reaches it from outside. Every
// operation is optional. All calls come on the main thread.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;

    // Launch options: {"url": text} when a link started the process, {"shortcut": type} for a shortcut item,
    // {"remoteNotification": payload} when a notification started it. Answers whether the launch went well.
    virtual bool applicationDidFinishLaunching(const nlohmann::json& /*launchOptions*/) { return true; }

    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
    virtual void applicationDidReceiveMemoryWarning() {}

    // A link of this application opened from outside; answers whether it was taken.
    virtual bool applicationOpenURL(const Url& /*url*/) { return false; }
    // A home-screen shortcut was chosen; the completion gets whether it was handled.
    virtual void applicationPerformActionForShortcutItem(const ShortcutItem& /*item*/,
                                                         const std::function<void(bool)>& completion) {
        if (completion) {
            completion(false);
        }
    }

    virtual void applicationDidRegisterForRemoteNotifications(const std::string& /*deviceToken*/) {}
    virtual void applicationDidFailToRegisterForRemoteNotifications(const std::string& /*error*/) {}
    virtual void applicationDidReceiveRemoteNotification(const nlohmann::json& /*payload*/) {}
    virtual void applicationDidReceiveLocalNotification(const LocalNotification& /*notification*/) {}
};

}  // namespace core
