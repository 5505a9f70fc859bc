/*
 * Calls the application delegate's entry points directly and checks what comes out at the far end.
 * Links, notifications, shortcuts, WeChat answers, network reports, update checks and push
 * messages go in; the fixture records routed links, payment outcomes, exit codes and reachability
 * posts, while server requests wait in `api` for a scripted answer. Much of the state lives in
 * process-wide singletons, so SetUp resets them before installing its recorders and TearDown
 * resets them again. Request indexes passed to `api` count from the start of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Account/Public/ZOPWXAuthorization.h"
#include "app/App/AppDelegate.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/services/PushService.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/feedback/StatusBarNotification.h"
#include "platform/ui/views/Window.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using nlohmann::json;

// Also the scheme of the WeChat links below, which spell it out; change them together.
constexpr const char* kWeChatId = "wx0123456789abcdef";

// What the payment hand-overs tell their screens, recorded.
class PaymentOutcomes : public ZOPPayOrderDelegate, public ZOPWXPayOrderDelegate {
  public:
    void paySuccess(ZOPPayOrder&) override { wallet.push_back("paid"); }
    void payFailed(ZOPPayOrder&) override { wallet.push_back("failed"); }
    void wxpaySuccess(ZOPWXPayOrder&) override { weChat.push_back(0); }
    void wxpayFailed(ZOPWXPayOrder& order) override {
        // -99 marks a failure that came without a response, so it stays apart from the error codes
        // of real answers.
        weChat.push_back(order.resp() ? order.resp()->errCode : -99);
    }
    std::vector<std::string> wallet;
    std::vector<int> weChat;
};

// The delegate with the advertisement fetch counted instead of sent.
class Delegate : public AppDelegate {
  public:
    void fetchAd() override { ++adFetches; }
    int adFetches = 0;
};

// Everything the callbacks reach, recorded: the router, the payment hand-overs, the system's opener and the
// process exit; the status-bar notices are read from the window.
class AppDelegateCallbacks : public ::testing::Test {
  protected:
    // The fixture's members, the window among them, already exist when this runs. Resets come
    // before registrations so that nothing left by an earlier test is mixed with what this one
    // installs.
    void SetUp() override {
        core::RunLoop::main().reset();
        core::ApplicationLifecycle::shared().resetForTesting();
        core::Application::shared().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
        services::PushService::shared().resetForTesting();
        services::WeChatApp::shared().registerApp(kWeChatId, "Quilvane");
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
        listenToPayments();
        // Without this replacement, confirming a forced update would end the test process itself.
        AppDelegate::setProcessExitForTesting([this](int code) { exits.push_back(code); });
        // Lets https links count as opened. The forced update test later resets the application to
        // drop this handler and get a link that cannot be opened.
        core::Application::shared().registerHandler("https", [](const core::Url&) { return true; });
        reachable = core::NotificationCenter::defaultCenter().addObserver(
            AppDelegate::kNetworkChangeReachableNotify,
            [this](const core::Notification&) { ++reachablePosts; });
    }

    // The exit hook and the router capture the fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override {
        AppDelegate::setProcessExitForTesting({});
        ui::StatusBarNotification::dismiss(false);
        ZOPUrlHandle::sharedInstance().resetForTesting();
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        services::WeChatApp::shared().resetForTesting();
        core::Application::shared().resetForTesting();
        core::ApplicationLifecycle::shared().resetForTesting();
        // The loop walks a separate list of pointers, so closing an alert cannot disturb the
        // iteration.
        for (auto* alert : visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        core::RunLoop::main().reset();
    }

    // Run from SetUp and again for each link case: the reset drops a payment still waiting, and
    // the new recorder starts with empty lists.
    void listenToPayments() {
        ZOPPayOrder::sharedInstance().resetForTesting();
        ZOPWXPayOrder::sharedInstance().resetForTesting();
        payments = std::make_shared<PaymentOutcomes>();
        ZOPPayOrder::sharedInstance().setDelegate(payments);
        ZOPWXPayOrder::sharedInstance().setDelegate(payments);
    }

    // The pointers do not keep the alerts alive. Tests read titles and buttons first and do not
    // touch an alert again after pressing its button.
    static std::vector<ui::AlertView*> visibleAlerts() {
        std::vector<ui::AlertView*> alerts;
        for (const auto& alert : ui::AlertView::visibleAlerts()) alerts.push_back(alert.get());
        return alerts;
    }

    Delegate delegate;
    apptest::ScriptedAPIManager api;
    std::vector<std::string> routed;
    std::shared_ptr<PaymentOutcomes> payments;
    std::vector<int> exits;
    int reachablePosts = 0;
    core::ObserverToken reachable;
    qvtest::Resident resident;
    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
};

TEST_F(AppDelegateCallbacks, LinkDispatchTakesWalletResultsFirstThenWeChatThenOwnLinks) {
    struct Case {
        const char* link;
        bool pending;  // a payment of ours waits for its answer
        std::vector<std::string> routed;
        std::vector<std::string> wallet;
        std::vector<int> weChat;
    };
    // The last three columns are the expected routed links, wallet results and WeChat codes. At
    // most one of them is filled in a row, because a link is taken by one receiver or by none.
    const Case cases[] = {
        // The wallet's answer comes back through our scheme; its query is the result, percent-decoded.
        {"quilvane://safepay/?%7B%22memo%22%3A%7B%22ResultStatus%22%3A%229000%22%7D%7D",
         true,
         {},
         {"paid"},
         {}},
        // Any application can open our links: without a payment of ours under way, a result is dropped.
        {"quilvane://safepay/?%7B%22memo%22%3A%7B%22ResultStatus%22%3A%229000%22%7D%7D", false, {}, {}, {}},
        // "safepay" is the wallet's host whatever the scheme; an unreadable answer is a failed payment.
        {"otherapp://safepay?%ZZ", true, {}, {"failed"}, {}},
        {"quilvane://safepay", true, {}, {"failed"}, {}},
        {"wx0123456789abcdef://pay?ret=0", true, {}, {}, {0}},
        {"wx0123456789abcdef://pay?ret=0", false, {}, {}, {}},
        {"quilvane://order?id=1", false, {"quilvane://order?id=1"}, {}, {}},
        {"quilvane://order?id=1", true, {"quilvane://order?id=1"}, {}, {}},
        {"tel:10086", false, {}, {}, {}},
        {"otherapp://order?id=1", false, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        routed.clear();
        listenToPayments();
        // Both kinds of payment are made to wait, so a row also shows that an answer reaches only
        // its own kind: the pending `ret=0` row gives WeChat 0 and leaves the wallet list empty.
        if (c.pending) {
            ZOPPayOrder::sharedInstance().awaitForTesting("0123456789abcdef0123456789abcdef");
            ZOPWXPayOrder::sharedInstance().awaitForTesting();
        }
        // The delegate answers true for each row, even for a dropped result or `tel:10086`, so the
        // return value does not tell whether anything happened. The three lists do.
        EXPECT_TRUE(delegate.applicationOpenURL(*core::Url::parse(c.link)));
        EXPECT_EQ(routed, c.routed);
        EXPECT_EQ(payments->wallet, c.wallet);
        EXPECT_EQ(payments->weChat, c.weChat);
    }
    // Links the delegate does not act on are not handed to the system's opener either.
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
}

TEST_F(AppDelegateCallbacks, WalletResultIsTakenOnceForOnePayment) {
    ZOPPayOrder::sharedInstance().awaitForTesting("0123456789abcdef0123456789abcdef");
    delegate.applicationOpenURL(*core::Url::parse("quilvane://safepay/?a"));
    delegate.applicationOpenURL(*core::Url::parse("quilvane://safepay/?b"));
    // The first link ends the wait with an unreadable answer, hence "failed". The second finds no
    // payment waiting and is dropped, so there is one entry and not two.
    EXPECT_EQ(payments->wallet, std::vector<std::string>{"failed"});
}

TEST_F(AppDelegateCallbacks, NotificationOpensItsActionOnlyWhenTheResidentOpenedIt) {
    struct Case {
        core::ApplicationState state;
        json payload;
        bool opens;
    };
    const json withAction = {{"aps", {{"alert", "订单已送达"}}}, {"action", "quilvane://order?id=3"}};
    // Inactive is the state the system reports while the application comes forward because a
    // notification was tapped. Only the first row has both that state and a usable action; the
    // others change the state, leave the action out, make it empty or a number, or replace the
    // whole payload with an array.
    const Case cases[] = {
        {core::ApplicationState::Inactive, withAction, true},
        {core::ApplicationState::Active, withAction, false},
        {core::ApplicationState::Background, withAction, false},
        {core::ApplicationState::Inactive, {{"aps", {{"alert", "x"}}}}, false},
        {core::ApplicationState::Inactive, {{"action", ""}}, false},
        {core::ApplicationState::Inactive, {{"action", 5}}, false},
        {core::ApplicationState::Inactive, json::array(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.dump() + " state " + std::to_string(static_cast<int>(c.state)));
        routed.clear();
        // The delegate decides by the state at delivery, so the move has to come before the call.
        core::ApplicationLifecycle::shared().moveTo(c.state);
        delegate.applicationDidReceiveRemoteNotification(c.payload);
        EXPECT_EQ(routed,
                  c.opens ? std::vector<std::string>{"quilvane://order?id=3"} : std::vector<std::string>{});
    }
    // Every remote notification also goes to the push service.
    EXPECT_EQ(services::PushService::shared().handledNotifications().size(), std::size(cases));

    // A local notification follows the same rule with its user information.
    routed.clear();
    // Set again explicitly so that this part does not depend on which state the last row of the
    // table left.
    core::ApplicationLifecycle::shared().moveTo(core::ApplicationState::Inactive);
    core::LocalNotification reminder;
    reminder.alertBody = "鲜花开抢了";
    reminder.userInfo = {{"action", "quilvane://tohome?column_id=2"}};
    delegate.applicationDidReceiveLocalNotification(reminder);
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://tohome?column_id=2"});
    // A local notification is also handed to the push service for display, and its body is what
    // the service records.
    EXPECT_EQ(services::PushService::shared().shownLocalNotifications(),
              std::vector<std::string>{reminder.alertBody});
}

TEST_F(AppDelegateCallbacks, ShortcutOpensItsLink) {
    std::vector<bool> completions;
    // The item's type carries the link. The completion receives whether there was one to open, so
    // the empty type below yields false and routes nothing.
    delegate.applicationPerformActionForShortcutItem({"quilvane://shopcar", "购物车"},
                                                     [&](bool handled) { completions.push_back(handled); });
    delegate.applicationPerformActionForShortcutItem({"", "空"},
                                                     [&](bool handled) { completions.push_back(handled); });
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://shopcar"});
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
}

TEST_F(AppDelegateCallbacks, WeChatAuthorisationBindsAndSignsIn) {
    auto& authorization = ZOPWXAuthorization::shared();
    authorization.resetForTesting();
    // Builds WeChat's answer to a sign-in request. It is accepted only while a request waits and
    // when its `state` equals the one that request was sent with.
    const auto open = [&](const std::string& query) {
        delegate.applicationOpenURL(*core::Url::parse("wx0123456789abcdef://oauth?" + query));
    };
    // An answer to no request of ours, and a cancelled one: nothing is asked of the server.
    open("code=c0de&state=s");
    ASSERT_TRUE(authorization.sendAuthRequest());
    // The state is the right one here, so it is the cancel code -2 alone that stops the sign-in.
    // `pendingState` is read after sending because it belongs to that request.
    open("ret=-2&state=" + authorization.pendingState());
    EXPECT_TRUE(api.calls.empty());

    // The cancelled answer used up the earlier request, so a new one is sent before a code can be
    // accepted.
    ASSERT_TRUE(authorization.sendAuthRequest());
    open("code=c0de&state=" + authorization.pendingState());
    // Still the first recorded request: neither of the two earlier answers produced one.
    ASSERT_EQ(api.calls.size(), 1u);
    EXPECT_EQ(api.calls[0].api, "zop.w.getIsBindByCode");
    EXPECT_EQ(api.calls[0].body, json({{"wxCode", "c0de"}}));
    // Answering the request is what stores the user and shows the toast, so both are checked only
    // after this line.
    api.succeed(0, {{"id", 9}, {"token", "t9"}, {"mobile", "13800000000"}});
    ASSERT_TRUE(ZOPSettings::sharedInstance().currentUser());
    EXPECT_EQ(ZOPSettings::sharedInstance().currentUser()->id, 9);
    auto hud = getExistHUD(stage.window());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "绑定成功");

    // A failed binding shows only the client's toast.
    auto another = std::make_shared<ui::Window>();
    // The first window may still carry the success toast. A new key window has none, so finding no
    // HUD on it means the failure added none.
    another->makeKeyAndVisible();
    ASSERT_TRUE(authorization.sendAuthRequest());
    open("code=c1&state=" + authorization.pendingState());
    api.fail(1);
    EXPECT_EQ(getExistHUD(*another), nullptr);
    // TearDown does not reset the authorization singleton, so this test does it at both ends.
    authorization.resetForTesting();
}

TEST_F(AppDelegateCallbacks, ReachabilitySequences) {
    using Style = ui::StatusBarNotification::Style;
    // What the window's status bar shows after a report ("" nothing new).
    struct Shown {
        std::string text;
        Style style = Style::Default;
        // Lets the vectors of notices be compared as a whole, by text and by style.
        bool operator==(const Shown&) const = default;
    };
    struct Case {
        std::vector<std::int64_t> reports;
        std::vector<Shown> shown;
        int posts;
    };
    const Shown none{};
    const Shown lost{"网络不可用", Style::Error};
    const Shown back{"网络已连接", Style::Success};
    // "Connected" appears only when the status before the report was 0. In the fourth row, 0 and 0
    // each show the loss and -1 then counts as back, giving one post. In the second row the status
    // goes from -1 to 1 to 2 without passing 0, so nothing shows.
    const Case cases[] = {
        {{2, 0, 1}, {none, lost, back}, 1},
        {{1, 2}, {none, none}, 0},
        {{-1, 2}, {none, none}, 0},
        {{0, 0, -1}, {lost, lost, back}, 1},
        {{0, 2, 0, 1}, {lost, back, lost, back}, 2},
    };
    for (const auto& c : cases) {
        // A new delegate starts with no remembered status and no counted fetches. `reachablePosts`
        // belongs to the fixture and is cleared by hand below.
        Delegate fresh;
        fresh.setCurrentNetworkStatus(-1);  // as the launch leaves it
        reachablePosts = 0;
        std::vector<Shown> shown;
        for (auto status : c.reports) {
            // Clears the previous notice, which would otherwise be read as the answer to a report
            // that showed nothing.
            ui::StatusBarNotification::dismiss(false);
            fresh.reachabilityStatusChanged(status);
            const std::string text = ui::StatusBarNotification::textIn(stage.window());
            // With no text the style is left out of the comparison, since it could be left over
            // from an earlier notice.
            shown.push_back(text.empty() ? none : Shown{text, ui::StatusBarNotification::currentStyle()});
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(reachablePosts, c.posts);
        // Each return of the network fetches the advertisement once and posts once, so one
        // expected number serves both.
        EXPECT_EQ(fresh.adFetches, c.posts);  // no advertisement record is held
        EXPECT_EQ(fresh.currentNetworkStatus(), c.reports.back());
    }
    // The last row ends with a "connected" notice and the loop does not advance the clock, so its
    // full time is still ahead. 1.99 s falls just short of the limit, and 0.02 s more makes 2.01
    // s, just past it.
    core::RunLoop::main().advance(1.99);
    EXPECT_TRUE(ui::StatusBarNotification::isVisible());
    core::RunLoop::main().advance(0.02);
    EXPECT_FALSE(ui::StatusBarNotification::isVisible()) << "shown for 2 s";
}

TEST_F(AppDelegateCallbacks, ForcedUpdateOpensTheStoreAndEnds) {
    delegate.autoCheckVersion();
    ASSERT_EQ(api.calls.size(), 1u);
    EXPECT_EQ(api.calls[0].api, "zop.c.checkUpdate");
    // Both flags are set on purpose: the forced update wins and the optional alert is not shown
    // beside it.
    api.succeed(0, {{"title", "新版本"},
                    {"message", "请更新"},
                    {"forceupdate", "Y"},
                    {"optionalupdate", "Y"},
                    {"url", "https://store.example/quilvane"}});
    auto alerts = visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);  // only the forced one
    EXPECT_EQ(alerts[0]->title(), "新版本");
    EXPECT_EQ(alerts[0]->message(), "请更新");
    // A single button leaves no way to decline.
    ASSERT_EQ(alerts[0]->numberOfButtons(), 1);
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
    // Showing the alert does not end the process; that waits for the button, which opens the store
    // link and exits with code 0.
    EXPECT_TRUE(exits.empty());
    alerts[0]->pressButton("确定");
    EXPECT_EQ(core::Application::shared().openedURLs(),
              std::vector<std::string>{"https://store.example/quilvane"});
    EXPECT_EQ(exits, std::vector<int>{0});

    // The process ends also when the store link cannot be opened.
    core::Application::shared().resetForTesting();
    delegate.autoCheckVersion();
    // The reset above removed the https handler along with the list of opened links, so this link
    // has nobody to open it. Index 1 is the second update check of the test.
    api.succeed(1, {{"forceupdate", "Y"}, {"url", "https://store.example/quilvane"}});
    ASSERT_EQ(visibleAlerts().size(), 1u);
    visibleAlerts()[0]->pressButton("确定");
    // `exits` is not cleared in between: the first 0 is from the earlier press, the second from
    // this one.
    EXPECT_EQ(exits, (std::vector<int>{0, 0}));
}

TEST_F(AppDelegateCallbacks, OptionalUpdateMayBeDeclined) {
    delegate.autoCheckVersion();
    api.succeed(0, {{"title", "新版本"},
                    {"message", "可更新"},
                    {"forceupdate", "N"},
                    {"optionalupdate", "Y"},
                    {"url", "https://store.example/quilvane"}});
    auto alerts = visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    // The cancel button is found through the index the alert itself reports, so the check does not
    // depend on button order.
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(alerts[0]->cancelButtonIndex()), "取消");
    alerts[0]->pressButton("取消");
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());

    delegate.autoCheckVersion();
    // This answer has no `forceupdate`, title or message. A missing flag counts as not forced, and
    // the optional alert still appears.
    api.succeed(1, {{"optionalupdate", "Y"}, {"url", "https://store.example/quilvane"}});
    visibleAlerts()[0]->pressButton("更新");
    EXPECT_EQ(core::Application::shared().openedURLs(),
              std::vector<std::string>{"https://store.example/quilvane"});
    // Covers both choices: neither declining nor accepting an optional update ends the process.
    EXPECT_TRUE(exits.empty());

    // No update, or a failed check: nothing shows.
    delegate.autoCheckVersion();
    // The two earlier alerts closed when their buttons were pressed, so the empty list at the end
    // speaks for this answer and for the failed check after it.
    api.succeed(2, {{"forceupdate", "N"}, {"optionalupdate", "N"}});
    delegate.autoCheckVersion();
    api.fail(3);
    EXPECT_TRUE(visibleAlerts().empty());
}

}  // namespace

namespace {

TEST_F(AppDelegateCallbacks, PushMessageRefreshesTheStoredSession) {
    // Built by hand and passed straight to the delegate, so the test does not depend on the
    // delegate observing this notification.
    const core::Notification message{services::PushService::kCustomMessageNotification,
                                     nullptr,
                                     {{"content", "x"}, {"extras", {{"customizeField1", "y"}}}}};
    delegate.networkDidReceiveMessage(message);
    EXPECT_TRUE(api.calls.empty());  // nobody to sign in again

    // With a signed-in user stored, the same message that was ignored above now leads to a
    // request.
    ZOPUser user;
    user.id = 5;
    user.token = "t5";
    ZOPSettings::sharedInstance().setCurrentUser(user);
    delegate.networkDidReceiveMessage(message);
    delegate.networkDidReceiveMessage(message);
    // Two messages make two requests although the first is still unanswered: a refresh under way
    // does not hold back the next.
    EXPECT_EQ(api.apis(), (std::vector<std::string>{"zop.u.tokenLogin", "zop.u.tokenLogin"}));
}

}  // namespace
