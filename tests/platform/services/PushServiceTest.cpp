/*
 * Drives the shared PushService through registration, tags and injected deliveries, and checks
 * what it records and whom it tells. Values such as the alias and position are read back from the
 * service, while tag results, notifications and custom messages wait for the main run loop. A
 * notification goes to the installed handler or, without one, to the application delegate; a
 * custom message goes out through the NotificationCenter. As the service is one object for the
 * whole program, the fixture resets it around each test.
 */
#include "platform/services/PushService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace {

using core::RunLoop;
using services::PushService;

class PushServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { PushService::shared().resetForTesting(); }
    // Handlers set by a test refer to its local variables, which are gone once the body ends, so
    // the service must not carry them into the next test.
    void TearDown() override { PushService::shared().resetForTesting(); }
};

TEST_F(PushServiceTest, RecordsSetUpTokenTagsAliasAndPosition) {
    auto& push = PushService::shared();
    push.registerForRemoteNotificationTypes(7);
    push.setup({{"remoteNotification", {{"action", "quilvane://order?id=1"}}}});
    // Registering the types and setting up are not enough: the id stays empty until a device token
    // is registered, as the next line does.
    EXPECT_EQ(push.registrationID(), "");
    push.registerDeviceToken("a1b2c3");
    push.setLocation({30.27, 120.15});

    // A starting value that differs from kSuccess, so that a callback that has not run can be told
    // from one that succeeded.
    int code = -1;
    std::set<std::string> tags;
    push.setTags({"city_1", "community_12"}, "user_7", [&](int c, const auto& t, const std::string&) {
        code = c;
        tags = t;
    });
    EXPECT_EQ(code, -1) << "the result comes on the main loop";
    RunLoop::main().runPending();

    EXPECT_EQ(code, PushService::kSuccess);
    EXPECT_EQ(tags, (std::set<std::string>{"city_1", "community_12"}));
    EXPECT_EQ(push.alias(), "user_7");
    EXPECT_EQ(push.tagUpdates(), 1);
    EXPECT_EQ(push.notificationTypes(), 7);
    EXPECT_TRUE(push.isSetUp());
    EXPECT_EQ(push.launchOptions()["remoteNotification"]["action"], "quilvane://order?id=1");
    EXPECT_EQ(push.registrationID().size(), 18u);
    // Two calls must agree: the id may not be made anew each time it is read.
    EXPECT_EQ(push.registrationID(), push.registrationID());
    ASSERT_TRUE(push.location());
    EXPECT_EQ(push.location()->latitude, 30.27);
}

TEST_F(PushServiceTest, InjectedNotificationsAndMessagesArriveOnTheMainLoop) {
    auto& push = PushService::shared();
    std::vector<nlohmann::json> received;
    push.setRemoteNotificationHandler([&](const nlohmann::json& payload) {
        received.push_back(payload);
        // The handler reports the payload back itself, and handledNotifications must then hold one
        // entry, not two.
        push.handleRemoteNotification(payload);
    });
    std::vector<nlohmann::json> messages;
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        PushService::kCustomMessageNotification,
        [&](const core::Notification& n) { messages.push_back(n.userInfo); });

    push.deliverRemoteNotification(
        {{"aps", {{"alert", "您的订单已发货"}}}, {"action", "quilvane://order?id=9"}});
    push.deliverCustomMessage("relogin", {{"customizeField1", "x"}});
    // Both deliveries have been made by now, yet neither receiver may hear of them before the loop
    // runs.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(messages.empty());
    RunLoop::main().runPending();

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["action"], "quilvane://order?id=9");
    EXPECT_EQ(push.handledNotifications().size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]["content"], "relogin");
    EXPECT_EQ(messages[0]["extras"]["customizeField1"], "x");
}

// What the application delegate hears from the push service when it installed no handler of its own.
class PushRecordingDelegate : public core::ApplicationDelegate {
  public:
    std::vector<std::string> tokens;
    std::vector<nlohmann::json> notifications;
    void applicationDidRegisterForRemoteNotifications(const std::string& token) override {
        tokens.push_back(token);
    }
    void applicationDidReceiveRemoteNotification(const nlohmann::json& payload) override {
        notifications.push_back(payload);
    }
};

TEST_F(PushServiceTest, WithoutAHandlerTheApplicationDelegateGetsTheTokenAndTheNotifications) {
    auto& life = core::ApplicationLifecycle::shared();
    // The lifecycle is shared as well, and the fixture resets only the push service.
    life.resetForTesting();
    PushRecordingDelegate delegate;
    life.setDelegate(&delegate);

    PushService::shared().registerForRemoteNotificationTypes(7);
    PushService::shared().deliverRemoteNotification({{"action", "quilvane://orders"}});
    // No device token is supplied here. Registering the types alone makes the service produce one
    // of 64 characters, and it too reaches the delegate only through the loop.
    EXPECT_TRUE(delegate.tokens.empty());
    RunLoop::main().runPending();

    ASSERT_EQ(delegate.tokens.size(), 1u);
    EXPECT_EQ(delegate.tokens[0].size(), 64u);
    EXPECT_EQ(delegate.notifications, (std::vector<nlohmann::json>{{{"action", "quilvane://orders"}}}));
    // The lifecycle was given the address of a local delegate and must let go of it before the
    // test returns.
    life.resetForTesting();
}

}  // namespace
