#include "platform/core/ApplicationLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace {

using core::ApplicationLifecycle;
using core::ApplicationState;

// Writes down every call, with the state the application was in when it came.
class RecordingDelegate : public core::ApplicationDelegate {
  public:
    std::vector<std::string> calls;
    bool launchAnswer = true;

    std::string state() const {
        switch (ApplicationLifecycle::shared().state()) {
            case ApplicationState::Active:
                return "active";
            case ApplicationState::Inactive:
                return "inactive";
            case ApplicationState::Background:
                return "background";
        }
        return "?";
    }
    bool applicationDidFinishLaunching(const nlohmann::json& options) override {
        calls.push_back("launch " + options.dump() + " " + state());
        return launchAnswer;
    }
    void applicationWillResignActive() override { calls.push_back("resign " + state()); }
    void applicationDidEnterBackground() override { calls.push_back("background " + state()); }
    void applicationWillEnterForeground() override { calls.push_back("foreground " + state()); }
    void applicationDidBecomeActive() override { calls.push_back("active " + state()); }
    void applicationWillTerminate() override { calls.push_back("terminate"); }
    void applicationDidReceiveMemoryWarning() override { calls.push_back("memory"); }
    bool applicationOpenURL(const core::Url& url) override {
        calls.push_back("url " + url.host());
        return true;
    }
    void applicationPerformActionForShortcutItem(const core::ShortcutItem& item,
                                                 const std::function<void(bool)>& completion) override {
        calls.push_back("shortcut " + item.type);
        completion(!item.type.empty());
    }
    void applicationDidRegisterForRemoteNotifications(const std::string& token) override {
        calls.push_back("token " + std::to_string(token.size()));
    }
    void applicationDidReceiveRemoteNotification(const nlohmann::json& payload) override {
        calls.push_back("remote " + payload.dump());
    }
    void applicationDidReceiveLocalNotification(const core::LocalNotification& notification) override {
        calls.push_back("local " + notification.alertBody + " " + state());
    }
};

class ApplicationLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lifecycle().resetForTesting();
        lifecycle().setDelegate(&delegate);
    }
    void TearDown() override { lifecycle().resetForTesting(); }
    static ApplicationLifecycle& lifecycle() { return ApplicationLifecycle::shared(); }
    static void runFor(double seconds) { core::RunLoop::main().advance(seconds); }

    RecordingDelegate delegate;
};

TEST_F(ApplicationLifecycleTest, LaunchFinishesWhileInactiveThenBecomesActiveOnce) {
    EXPECT_TRUE(lifecycle().launch({{"url", "quilvane://home"}}));
    EXPECT_TRUE(lifecycle().launch());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{R"(launch {"url":"quilvane://home"} inactive)",
                                                        "active active", "url home"}));
    EXPECT_EQ(lifecycle().state(), ApplicationState::Active);
}

TEST_F(ApplicationLifecycleTest, WindowFocusAndMinimisingDriveTheStatesInOrder) {
    lifecycle().launch();
    delegate.calls.clear();
    // The posted notices land in the same list, after the delegate call they follow.
    auto& centre = core::NotificationCenter::defaultCenter();
    const core::ObserverToken notices[] = {
        centre.addObserver(
            core::kApplicationWillEnterForegroundNotification,
            [this](const core::Notification&) { delegate.calls.push_back("notice foreground"); }),
        centre.addObserver(core::kApplicationDidBecomeActiveNotification,
                           [this](const core::Notification&) { delegate.calls.push_back("notice active"); }),
    };

    struct Step {
        bool minimised;
        bool focused;
        std::vector<std::string> calls;
        ApplicationState state;
    };
    const std::vector<Step> steps = {
        {false, false, {"resign inactive"}, ApplicationState::Inactive},              // focus lost
        {false, false, {}, ApplicationState::Inactive},                               // nothing new
        {false, true, {"active active", "notice active"}, ApplicationState::Active},  // focus regained
        {true,
         false,
         {"resign inactive", "background background"},
         ApplicationState::Background},  // minimised
        {false,
         false,
         {"foreground background", "notice foreground"},
         ApplicationState::Inactive},                                            // restored
        {true, false, {"background background"}, ApplicationState::Background},  // minimised again
        {false,
         true,
         {"foreground background", "notice foreground", "active active", "notice active"},
         ApplicationState::Active},  // restored with the focus
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        delegate.calls.clear();
        lifecycle().windowChanged(steps[i].minimised, steps[i].focused);
        EXPECT_EQ(delegate.calls, steps[i].calls) << "step " << i;
        EXPECT_EQ(lifecycle().state(), steps[i].state) << "step " << i;
    }
}

TEST_F(ApplicationLifecycleTest, WindowChangesBeforeLaunchAndAfterTerminationTellNothing) {
    lifecycle().windowChanged(true, false);
    EXPECT_TRUE(delegate.calls.empty());
    lifecycle().launch();
    lifecycle().terminate();
    lifecycle().terminate();
    delegate.calls.clear();
    lifecycle().windowChanged(true, false);
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(ApplicationLifecycleTest, ShortcutsFromLaunchOptionsAndTheMenuReachTheDelegate) {
    lifecycle().launch({{"shortcut", "quilvane://cart"}});
    EXPECT_EQ(delegate.calls.back(), "shortcut quilvane://cart");
    EXPECT_TRUE(lifecycle().performShortcut({"quilvane://orders", "我的订单"}));
    EXPECT_FALSE(lifecycle().performShortcut({"", "空"}));
}

TEST_F(ApplicationLifecycleTest, ARefusedLaunchPerformsNoShortcutAndOpensNoLink) {
    delegate.launchAnswer = false;
    EXPECT_FALSE(lifecycle().launch({{"shortcut", "quilvane://cart"}, {"url", "quilvane://home"}}));
    for (const std::string& call : delegate.calls) {
        EXPECT_NE(call.rfind("shortcut", 0), 0u) << call;
        EXPECT_NE(call.rfind("url", 0), 0u) << call;
    }
}

TEST_F(ApplicationLifecycleTest, LinksNotificationsAndMemoryWarningsReachTheDelegate) {
    lifecycle().launch();
    delegate.calls.clear();
    EXPECT_TRUE(lifecycle().openURL("quilvane://order?id=1"));
    EXPECT_FALSE(lifecycle().openURL("not a url"));
    lifecycle().receiveMemoryWarning();
    lifecycle().receiveRemoteNotification({{"action", "quilvane://home"}});
    lifecycle().registerForRemoteNotifications();
    EXPECT_EQ(delegate.calls.size(), 3u);  // the token comes on the loop's next turn
    runFor(0);
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"url order", "memory", R"(remote {"action":"quilvane://home"})",
                                        "token 64"}));
}

TEST_F(ApplicationLifecycleTest, LocalNotificationsFireOnTheClockAndCancelAllDropsThem) {
    lifecycle().launch();
    delegate.calls.clear();
    const double now = core::RunLoop::main().now();
    lifecycle().scheduleLocalNotification({now + 5, "five", {{"action", "quilvane://a"}}});
    lifecycle().scheduleLocalNotification({now + 10, "ten", {}});
    ASSERT_EQ(lifecycle().scheduledLocalNotifications().size(), 2u);

    runFor(6);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"local five active"}));
    ASSERT_EQ(lifecycle().scheduledLocalNotifications().size(), 1u);

    lifecycle().cancelAllLocalNotifications();
    EXPECT_TRUE(lifecycle().scheduledLocalNotifications().empty());
    runFor(10);
    EXPECT_EQ(delegate.calls.size(), 1u);
}

}  // namespace
