#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ApplicationDelegate.h"
#include "platform/core/LocalNotification.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ShortcutItem.h"

namespace core {

// Posted on the default notification centre each time the application has become active (after the delegate
// heard of it).
inline constexpr const char* kApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
// Posted on the default notification centre each time the application is about to leave the background
// (after the delegate heard of it, while the state is still the background).
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";

// The application's life as the process sees it: launching, active, inactive and background, driven by the
// host window (focus lost and regained, minimised and restored), and what reaches the application from
// outside (links, shortcuts, notifications, memory pressure), each handed to the application delegate. It
// also keeps the home-screen shortcut items and the local notifications the application scheduled. Main
// thread only.
class ApplicationLifecycle {
  public:
    static ApplicationLifecycle& shared();

    ApplicationLifecycle() = default;
    ~ApplicationLifecycle();
    ApplicationLifecycle(const ApplicationLifecycle&) = delete;
    ApplicationLifecycle& operator=(const ApplicationLifecycle&) = delete;

    // The delegate outlives every later call (null: no delegate).
    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
    ApplicationDelegate* delegate() const { return delegate_; }

    ApplicationState state() const { return state_; }
    bool isLaunched() const { return launched_; }

    // Launches once: the application is inactive while the delegate finishes launching with `options`, then
    // becomes active. A launch from a shortcut ({"shortcut": type}) then performs that shortcut, and a launch
    // from a link ({"url": link}) opens it. Answers what the delegate answered.
    bool launch(const nlohmann::json& options = nlohmann::json::object());

    // The host window's facts: whether it is minimised and whether it has the focus. The state follows
    // (background when minimised, otherwise active with the focus and inactive without), telling the delegate
    // each step: resign active, enter background, enter foreground, become active.
    void windowChanged(bool minimised, bool focused);
    // Moves to `state` through the states between, telling the delegate each step.
    void moveTo(ApplicationState state);
    // The process ends: the delegate is told once.
    void terminate();

    // Memory pressure (a test hook; the host has no such signal).
    void receiveMemoryWarning();

    // A link of this application opened from outside; answers what the delegate answers.
    bool openURL(const Url& url);
    bool openURL(const std::string& text);

    // The home-screen shortcut items, in menu order.
    const std::vector<ShortcutItem>& shortcutItems() const { return shortcutItems_; }
    void setShortcutItems(std::vector<ShortcutItem> items) { shortcutItems_ = std::move(items); }
    // The resident chose a shortcut (of any type, listed or not). Answers what the delegate's completion got.
    bool performShortcut(const ShortcutItem& item);

    // Remote notifications: registering gives the delegate a device token on the main loop's next turn;
    // a notification that arrives (or is opened) goes to the delegate.
    void registerForRemoteNotifications();
    const std::string& deviceToken() const { return deviceToken_; }
    void receiveRemoteNotification(const nlohmann::json& payload);

    // Local notifications: scheduled for their fire date on the main loop's clock; when one fires it leaves
    // the schedule and goes to the delegate (which reads the state to tell a notification opened by the
    // resident from one that arrived while in front).
    void scheduleLocalNotification(const LocalNotification& notification);
    void cancelAllLocalNotifications();
    std::vector<LocalNotification> scheduledLocalNotifications() const;
    // Delivers a local notification now, as when the resident opens one from outside.
    void receiveLocalNotification(const LocalNotification& notification);

    // Tests: not launched, inactive, no shortcut items, nothing scheduled, no delegate.
    void resetForTesting();

  private:
    void step(ApplicationState to);

    ApplicationDelegate* delegate_ = nullptr;
    ApplicationState state_ = ApplicationState::Inactive;
    bool launched_ = false;
    bool terminated_ = false;
    std::vector<ShortcutItem> shortcutItems_;
    std::string deviceToken_;
    struct Scheduled {
        RunLoop::TaskId task = 0;
        LocalNotification notification;
    };
    std::uint64_t nextScheduled_ = 0;
    std::map<std::uint64_t, Scheduled> scheduled_;
};

}  // namespace core
