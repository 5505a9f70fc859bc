/*
 * Checks what becomes of a navigation: loaded in the page, refused, or handed to another
 * application. The policy decides from the address's scheme, whether it is for the main frame, how
 * it started and the delegate's answer. The web view puts each request to its delegate first,
 * passes the answer to the policy and queues any hand-off on the main run loop. All of this is
 * tested without starting an engine. The application and run loop are shared by the whole process,
 * so the fixture resets them around its tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/web/NavigationPolicy.h"
#include "platform/web/WebView.h"

namespace web {
namespace {

// For addresses known to parse: the result is dereferenced unchecked.
core::Url url(const std::string& text) {
    return *core::Url::parse(text);
}

// Remembers what it was asked and answers as told.
class RecordingDelegate : public WebViewDelegate {
  public:
    bool allow = true;
    std::vector<NavigationAction> asked;
    bool shouldStartLoadWithRequest(WebView&, const NavigationAction& action) override {
        // Recorded before answering, so requests that are then refused are listed too.
        asked.push_back(action);
        return allow;
    }
};

class NavigationPolicyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registered with a capital, while the cases below use the scheme in lower and upper case:
        // matching has to ignore case.
        NavigationPolicy::addLinkScheme("Quilvane");
        core::Application::shared().resetForTesting();
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
        // Drops work left waiting by an earlier test, which would otherwise run in this test's
        // runPending().
        core::RunLoop::main().reset();
    }
    void TearDown() override { core::Application::shared().resetForTesting(); }
};

TEST_F(NavigationPolicyTest, OutcomeFollowsSchemeFrameAndTheDelegatesAnswer) {
    constexpr auto link = NavigationType::LinkClicked;
    constexpr auto script = NavigationType::Other;
    struct Case {
        const char* url;
        bool mainFrame;
        NavigationType type;
        bool allowed;
        NavigationOutcome outcome;
    };
    // The four tel rows change one thing at a time. A tap in the main frame that the delegate
    // allows is handed off; make it a script, a subframe or a refusal and the outcome is Refuse.
    // Web and file addresses follow the delegate's answer alone, in either frame.
    const Case cases[] = {
        {"http://pages.example.test/h5/notice.html?id=1", true, link, true, NavigationOutcome::Load},
        {"https://pages.example.test/", false, script, true, NavigationOutcome::Load},
        {"HTTPS://pages.example.test/", true, script, true, NavigationOutcome::Load},
        {"file:///usr/share/quilvane/servicecontract.html", true, script, true, NavigationOutcome::Load},
        {"https://pages.example.test/", true, link, false, NavigationOutcome::Refuse},
        {"file:///etc/passwd", false, script, false, NavigationOutcome::Refuse},
        // The application's own links stop with the delegate, whatever it answered.
        {"quilvane://share?method=manual", true, link, true, NavigationOutcome::Refuse},
        {"quilvane://remind?method=set", false, script, true, NavigationOutcome::Refuse},
        {"QUILVANE://showcart", true, link, false, NavigationOutcome::Refuse},
        // Other applications' links leave the page only from a tap on the page itself.
        {"tel:10086", true, link, true, NavigationOutcome::HandOff},
        {"tel:10086", true, script, true, NavigationOutcome::Refuse},
        {"tel:10086", false, link, true, NavigationOutcome::Refuse},
        {"tel:10086", true, link, false, NavigationOutcome::Refuse},
    };
    for (const Case& c : cases) {
        const NavigationAction action{url(c.url), c.mainFrame, c.type};
        // The message spells out the whole case, as several rows share the same address.
        EXPECT_EQ(NavigationPolicy::decide(action, c.allowed), c.outcome)
            << c.url << (c.mainFrame ? " main" : " frame") << (c.type == link ? " link" : " script")
            << (c.allowed ? " allowed" : " refused");
    }
}

TEST_F(NavigationPolicyTest, EveryNavigationIsPutToTheDelegateWithoutAnEngine) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 600));
    RecordingDelegate delegate;
    webView->setDelegate(&delegate);

    EXPECT_EQ(
        webView->decideNavigation({url("https://pages.example.test/a"), true, NavigationType::LinkClicked}),
        NavigationOutcome::Load);
    EXPECT_EQ(webView->decideNavigation({url("http://ads.example.test/frame"), false, NavigationType::Other}),
              NavigationOutcome::Load);
    // The answer is read at each request, so changing it here affects only the next one.
    delegate.allow = false;
    EXPECT_EQ(
        webView->decideNavigation({url("quilvane://addtocart?team=%7B%7D"), true, NavigationType::Other}),
        NavigationOutcome::Refuse);

    // The application's own link is in the list as well: the delegate is asked even where the
    // outcome is a refusal whatever it says, since that call is how the program learns of the
    // link.
    ASSERT_EQ(delegate.asked.size(), 3u);
    EXPECT_EQ(delegate.asked[0].url.string(), "https://pages.example.test/a");
    EXPECT_TRUE(delegate.asked[0].mainFrame);
    EXPECT_EQ(delegate.asked[0].type, NavigationType::LinkClicked);
    EXPECT_FALSE(delegate.asked[1].mainFrame);
    EXPECT_EQ(delegate.asked[1].type, NavigationType::Other);
    // In such a link the host position carries the name of the action.
    EXPECT_EQ(delegate.asked[2].url.host(), "addtocart");
    EXPECT_FALSE(webView->hasEngine());
}

TEST_F(NavigationPolicyTest, AllowedCallsGoToTheApplicationAndRefusedOnesDoNot) {
    auto webView = std::make_shared<WebView>(ui::Rect(0, 0, 375, 600));
    RecordingDelegate delegate;
    webView->setDelegate(&delegate);

    EXPECT_EQ(webView->decideNavigation({url("tel:10086"), true, NavigationType::LinkClicked}),
              NavigationOutcome::HandOff);
    // The second call fails for being started by a script, the third for the delegate's refusal.
    // Each has its own number, so a wrong hand-off would show which rule let it through.
    webView->decideNavigation({url("tel:12345"), true, NavigationType::Other});
    delegate.allow = false;
    webView->decideNavigation({url("tel:95555"), true, NavigationType::LinkClicked});
    // The hand-off comes after the decision, on the main loop.
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
    // Runs the queued hand-off. Only the first number may arrive, and only now, as the list was
    // still empty after the decisions.
    core::RunLoop::main().runPending();
    EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{"tel:10086"});
}

// The flag says whether there was a recent tap. For a link it decides between LinkClicked and
// Other; a redirect or typed address stays Other even with a tap, and a form is FormSubmitted even
// without one.
TEST(NavigationType, LinksWithoutARecentTapWereStartedByAScript) {
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::Link, true), NavigationType::LinkClicked);
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::Link, false), NavigationType::Other);
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::Form, false), NavigationType::FormSubmitted);
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::BackForward, true), NavigationType::BackForward);
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::Reload, false), NavigationType::Reload);
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::Redirect, true), NavigationType::Other);
    EXPECT_EQ(NavigationPolicy::typeFor(EngineNavigation::Typed, true), NavigationType::Other);
}

}  // namespace
}  // namespace web
