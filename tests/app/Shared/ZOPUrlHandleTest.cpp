/*
 * Checks how a link is turned into an action: the route table, the screens pushed on the selected
 * tab, the login that some routes wait for, and the clipboard look-up of a group. The tests call
 * the one shared ZOPUrlHandle and read the results from a RouterFixture, which records pushes,
 * logins and API calls. A gated link asks for a login whose success block opens the screen later.
 * Delays run on a clock that advance() moves, so a test can stop just before and just after a
 * moment.
 */
#include "app/Shared/ZOPUrlHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPBanner.h"
#include "app/Shared/ZOPOverlayViews.h"
#include "app/Shared/ZOPUrlRoute.h"
#include "platform/core/Application.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Shared/support/RouterFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using nlohmann::json;
using routertest::RouterFixture;

ZOPUrlHandle& router() {
    return ZOPUrlHandle::sharedInstance();
}

// The analytics events recorded so far, as "name label".
std::vector<std::string> analyticsEvents() {
    std::vector<std::string> events;
    // Records of other kinds are left out. An event without a label still gets the space, so it
    // reads as "no_label ".
    for (const auto& record : services::Analytics::shared().records()) {
        if (record.kind == "event") events.push_back(record.name + " " + record.label);
    }
    return events;
}

// A link of a screen route and what it must open.
struct ScreenCase {
    std::string link;
    std::string screen;
    // Compared whole, so an extra property fails the test as much as a missing one.
    json properties;
    // Whether a signed-out resident must log in before the screen opens.
    bool gated;
    // Whether the push is animated even when the caller asks for none.
    bool alwaysAnimated;
};

// Every screen route of the table (the other hosts are actions, tested below).
const std::vector<ScreenCase>& screenCases() {
    // The properties show how a query value is read: 0012 stays text for placeorder, while id=12
    // becomes a number for order. Query values that the screen does not take, such as time and
    // token on tohome, must not appear among its properties.
    static const std::vector<ScreenCase> cases = {
        {"quilvane://partners?group_id=7",
         "ZOPPartnerTableViewController",
         {{"categoryId", 7}},
         false,
         false},
        {"quilvane://partner?id=31", "ZOPPartnerViewController", {{"partnerId", 31}}, false, false},
        {"quilvane://team?id=9&from=banner",
         "ZOPTeamViewController",
         {{"teamId", 9}, {"fromPage", "banner"}},
         false,
         false},
        {"quilvane://team?id=9", "ZOPTeamViewController", {{"teamId", 9}, {"fromPage", "H5"}}, false, false},
        {"quilvane://package", "ZOPPackagesViewController", json::object(), true, false},
        {"quilvane://message", "ZOPMessageTableViewController", json::object(), true, false},
        {"quilvane://coin", "ZOPCoinViewController", {{"style", 1}}, true, false},
        {"quilvane://hongbao", "ZOPRedEnvelopeViewController", json::object(), true, false},
        {"quilvane://hongbaocode", "ZOPInputCodeViewController", json::object(), true, false},
        {"quilvane://feedback", "ZOPFeedbackViewController", json::object(), true, false},
        {"quilvane://order?id=12", "ZOPOrderViewController", {{"orderId", 12}}, true, false},
        {"quilvane://orders", "ZOPOrdersViewController", {{"tohome", ""}}, true, false},
        {"quilvane://consumecode", "ZOPOrdersViewController", {{"tohome", "N"}}, true, false},
        {"quilvane://vuz?category_id=3&subCategory_id=4&preview=1",
         "ZOPFBITeamsViewController",
         {{"category_id", 3}, {"subCategory_id", 4}, {"preview", 1}},
         false,
         false},
        {"quilvane://fbitopic?topic_id=3&title=A",
         "ZOPVuzSubjectViewController",
         {{"topicId", 3}, {"title", "A"}},
         false,
         false},
        {"quilvane://food?group_id=6",
         "ZOPFoodViewController",
         {{"title", "邻家美食"}, {"currentGroupId", 6}, {"category_id", 2}},
         false,
         false},
        {"quilvane://tohome_service?group_id=6",
         "ZOPFoodViewController",
         {{"title", "服务到家"}, {"currentGroupId", 6}, {"category_id", 3}},
         false,
         false},
        {"quilvane://tohome?time=1700000000&fromCalendar=1&token=x&column_id=5&title=%E9%B2%9C%E8%8A%B1",
         "ZOPToHomeViewController",
         {{"column_id", 5}, {"title", "鲜花"}},
         false,
         false},
        {"quilvane://shopcar", "ZOPShopCarViewController", json::object(), false, true},
        {"quilvane://groupbuy?id=5", "ZOPTeamGroupViewController", {{"groupId", 5}}, false, true},
        {"quilvane://placeorder?id=0012",
         "ZOPGroupPlaceOrderViewController",
         {{"groupId", "0012"}},
         true,
         true},
        {"quilvane://h5?url=https%3A%2F%2Fm.quilvane.com%2Fpage.html%3Fa%3D1",
         "ZOPWebviewController",
         {{"url", "https://m.quilvane.com/page.html?a=1"}},
         false,
         false},
        // Query values that are missing or not numeric read as 0.
        {"quilvane://order?id=abc", "ZOPOrderViewController", {{"orderId", 0}}, true, false},
        {"quilvane://partner", "ZOPPartnerViewController", {{"partnerId", 0}}, false, false},
    };
    return cases;
}

// Compares the hosts in table order, so a new route must be added here at the same place. The
// second list holds the hosts that need a login, and a route that changes sides must be moved
// there too.
TEST(ZOPUrlRoute, TableHoldsTheTwentySixHostsOnce) {
    const std::vector<std::string> hosts = {
        "home",     "partners",   "partner",     "team",           "login",  "package", "message",
        "coin",     "hongbao",    "hongbaocode", "feedback",       "order",  "orders",  "consumecode",
        "vuz",      "fbitopic",   "food",        "tohome_service", "tohome", "share",   "shopcar",
        "groupbuy", "placeorder", "wxlogin",     "umclick",        "h5"};
    std::vector<std::string> table;
    for (const auto& route : ZOPUrlRoute::table()) table.push_back(route.host);
    EXPECT_EQ(table, hosts);
    std::vector<std::string> gated;
    for (const auto& route : ZOPUrlRoute::table()) {
        if (route.needsLogin) gated.push_back(route.host);
    }
    EXPECT_EQ(gated, (std::vector<std::string>{"package", "message", "coin", "hongbao", "hongbaocode",
                                               "feedback", "order", "orders", "consumecode", "placeorder"}));
    EXPECT_EQ(ZOPUrlRoute::find("Order"), nullptr);  // hosts compare exactly
}

// Signed in first, so gated routes open at once too. Each call asks for no animation, so a true in
// animatedPushes comes from a route that always animates. Going back to the root after each link
// keeps the next topScreen() from being a leftover.
TEST_F(RouterFixture, EachScreenRoutePushesItsScreenWithItsProperties) {
    signIn();
    for (const auto& c : screenCases()) {
        SCOPED_TRACE(c.link);
        stack(0).animatedPushes.clear();
        router().handelUrlAnimated(c.link, false);
        ASSERT_NE(topScreen(0), nullptr);
        EXPECT_EQ(topScreen(0)->className(), c.screen);
        EXPECT_EQ(topScreen(0)->properties(), c.properties);
        EXPECT_EQ(stack(0).animatedPushes, std::vector<bool>{c.alwaysAnimated});
        stack(0).popToRootViewController(false);
    }
    EXPECT_TRUE(logins.empty());
}

// Nobody is signed in at first. For each link either the screen opens with no login, or one login
// is asked for from the first tab's stack and nothing opens.
TEST_F(RouterFixture, GatedRoutesWaitForTheLoginAndResumeOnTheTabSelectedThen) {
    for (const auto& c : screenCases()) {
        SCOPED_TRACE(c.link);
        logins.clear();
        router().handelUrl(c.link);
        if (!c.gated) {
            EXPECT_TRUE(logins.empty());
            ASSERT_NE(topScreen(0), nullptr);
            stack(0).popToRootViewController(false);
            continue;
        }
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].from.get(), &stack(0));
        EXPECT_EQ(topScreen(0), nullptr);  // nothing opens before the login succeeds
    }

    // The resident switches to the third tab while the login shows, then registers: the order opens there.
    logins.clear();
    router().handelUrl("quilvane://order?id=12");
    ASSERT_EQ(logins.size(), 1u);
    shell.tabs->setSelectedIndex(2);
    signIn();
    logins[0].success(2);
    ASSERT_NE(topScreen(2), nullptr);
    EXPECT_EQ(topScreen(2)->properties(), json({{"orderId", 12}}));
    // handelUrl() without a flag animates, although the order route does not always do so.
    EXPECT_EQ(stack(2).animatedPushes, std::vector<bool>{true});
    EXPECT_EQ(topScreen(0), nullptr);
}

TEST_F(RouterFixture, CancelledLoginOpensNothing) {
    router().handelUrl("quilvane://order?id=12");
    ASSERT_EQ(logins.size(), 1u);
    logins.clear();  // the login screen was cancelled: its success block is dropped unrun
    advance(1.0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(stack(i).viewControllers().size(), 1u);
}

// Two logins wait side by side, each with its own route and flag. The order keeps the refused
// animation; placeorder animates regardless.
TEST_F(RouterFixture, GatedPushKeepsTheAnimationAskedForWhenTheLinkArrived) {
    router().handelUrlAnimated("quilvane://order?id=3", false);
    router().handelUrlAnimated("quilvane://placeorder?id=7", false);
    ASSERT_EQ(logins.size(), 2u);
    signIn();
    logins[0].success(1);
    logins[1].success(1);
    EXPECT_EQ(stack(0).animatedPushes, (std::vector<bool>{false, true}));
}

// Signed out, the link asks for a login whose success opens nothing. Signed in, the count stays at
// 1, so no second login is shown.
TEST_F(RouterFixture, LoginRouteShowsTheLoginOnlyWhenSignedOut) {
    router().handelUrl("quilvane://login");
    ASSERT_EQ(logins.size(), 1u);
    logins[0].success(1);  // no route waits behind it
    EXPECT_EQ(stack(0).viewControllers().size(), 1u);

    signIn();
    router().handelUrl("quilvane://login");
    EXPECT_EQ(logins.size(), 1u);
}

// The tab number counts from 1 and its meaning depends on the city. With supportVuz 0, tabs 1 to 4
// select the indices 0, 1, 2 and 1; with supportVuz 1 they select 0, 2, 3 and 1. A missing number
// or one out of range selects 0.
TEST_F(RouterFixture, HomeLinkPopsAtOnceAndSelectsTheTabAFifthOfASecondLater) {
    struct Case {
        const char* link;
        std::int64_t supportVuz;
        std::size_t index;
    };
    // The last case is the smallest 64-bit number: taking 1 from it to get an index would
    // overflow, so the range has to be checked before such a step.
    const Case cases[] = {
        {"quilvane://home", 0, 0},       {"quilvane://home?tab=1", 0, 0},
        {"quilvane://home?tab=0", 0, 0}, {"quilvane://home?tab=-3", 0, 0},
        {"quilvane://home?tab=9", 0, 0}, {"quilvane://home?tab=2", 0, 1},
        {"quilvane://home?tab=3", 0, 2}, {"quilvane://home?tab=4", 0, 1},
        {"quilvane://home?tab=1", 1, 0}, {"quilvane://home?tab=2", 1, 2},
        {"quilvane://home?tab=3", 1, 3}, {"quilvane://home?tab=4", 1, 1},
        {"quilvane://home?tab=9", 1, 0}, {"quilvane://home?tab=-9223372036854775808", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " support_vuz " + std::to_string(c.supportVuz));
        setCity(c.supportVuz);
        // Starting on index 3 with a page pushed makes both steps visible: the pop happens there
        // at once, while the selection stays until the delay is over.
        shell.tabs->setSelectedIndex(3);
        stack(3).pushViewController(std::make_shared<ui::ViewController>(), false);
        router().handelUrl(c.link);
        EXPECT_EQ(stack(3).viewControllers().size(), 1u);  // popped at once, without animation
        EXPECT_EQ(shell.tabs->selectedIndex(), 3u);
        // 0.199 s is just short of the fifth of a second, and 0.002 s more is just past it.
        advance(0.199);
        EXPECT_EQ(shell.tabs->selectedIndex(), 3u);
        advance(0.002);
        EXPECT_EQ(shell.tabs->selectedIndex(), c.index);
    }
}

// A title passed in beats the one in the link, nullopt leaves the link's title, and with neither
// the property is absent rather than empty.
TEST_F(RouterFixture, TitleArgumentOverridesOnlyTopicAndToHomePages) {
    router().handelUrl("quilvane://fbitopic?topic_id=3&title=A", std::string("B"));
    EXPECT_EQ(topScreen(0)->properties(), json({{"topicId", 3}, {"title", "B"}}));
    router().handelUrl("quilvane://fbitopic?topic_id=3&title=A", std::nullopt);
    EXPECT_EQ(topScreen(0)->properties(), json({{"topicId", 3}, {"title", "A"}}));
    router().handelUrl("quilvane://tohome?column_id=2&title=A", std::string("B"));
    EXPECT_EQ(topScreen(0)->properties(), json({{"column_id", 2}, {"title", "B"}}));
    router().handelUrl("quilvane://tohome?column_id=2", std::nullopt);
    EXPECT_EQ(topScreen(0)->properties(), json({{"column_id", 2}}));
    // Every other route ignores the title.
    router().handelUrl("quilvane://food?group_id=1", std::string("B"));
    EXPECT_EQ(topScreen(0)->properties()["title"], "邻家美食");
    router().handelUrl("quilvane://team?id=1", std::string("B"));
    EXPECT_FALSE(topScreen(0)->properties().contains("title"));
}

// Counting needs both fromCalendar=1 and one of the two pages: the second link lacks the flag, and
// food is not counted even with it. The event's label is VUZ for vuz and Others for tohome.
TEST_F(RouterFixture, CalendarRemindersAreCountedForTheFlashSaleAndToHomePagesOnly) {
    router().handelUrl("quilvane://vuz?fromCalendar=1&category_id=2");
    router().handelUrl("quilvane://vuz?category_id=2");
    router().handelUrl("quilvane://tohome?fromCalendar=1&column_id=2");
    router().handelUrl("quilvane://food?fromCalendar=1");
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"kUMWarnFlow VUZ", "kUMWarnFlow Others"}));
}

TEST_F(RouterFixture, AnalyticsShareAndWeChatLoginRoutes) {
    router().handelUrl("quilvane://umclick?event=banner_tap&label=top");
    router().handelUrl("quilvane://umclick?event=no_label");
    router().handelUrl("quilvane://umclick?label=no_event");
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"banner_tap top", "no_label "}));

    std::vector<ZOPOverlayViews::Share> shares;
    ZOPOverlayViews::setShareSheet([&](const ZOPOverlayViews::Share& share) { shares.push_back(share); });
    // Of these four links only those with method=manual open the share sheet; auto and a missing
    // method do nothing. is_group=1 changes the last list from {0, 1} to {0, 1, 3}, and absent
    // texts arrive empty.
    router().handelUrl("quilvane://share?method=manual&title=T&content=C&image=I&url=U&is_group=1");
    router().handelUrl("quilvane://share?method=manual&title=T2");
    router().handelUrl("quilvane://share?method=auto&title=T3");
    router().handelUrl("quilvane://share?title=T4");
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0], (ZOPOverlayViews::Share{"T", "C", "I", "U", false, {0, 1, 3}}));
    EXPECT_EQ(shares[1], (ZOPOverlayViews::Share{"T2", "", "", "", false, {0, 1}}));

    std::vector<ui::NavigationController*> sheets;
    ZOPOverlayViews::setWeChatLoginSheet([&](const std::shared_ptr<ui::NavigationController>& presenter) {
        sheets.push_back(presenter.get());
    });
    // The sheet must get the stack of the selected tab, so a tab other than the first is chosen.
    shell.tabs->setSelectedIndex(1);
    router().handelUrl("quilvane://wxlogin");
    EXPECT_EQ(sheets, std::vector<ui::NavigationController*>{&stack(1)});
}

TEST_F(RouterFixture, ShareModelIsACouponShare) {
    std::vector<ZOPOverlayViews::Share> shares;
    ZOPOverlayViews::setShareSheet([&](const ZOPOverlayViews::Share& share) { shares.push_back(share); });
    ZOPBanner model;
    model.title = "红包";
    model.sub_title = "快来抢";
    model.pic = "https://img/1.png";
    model.url = "https://m.quilvane.com/hb";
    router().shareActionWithShareModel(model);
    ASSERT_EQ(shares.size(), 1u);
    // sub_title becomes the content and pic the image. Unlike a share link, this call sets the
    // fifth field to true.
    EXPECT_EQ(shares[0],
              (ZOPOverlayViews::Share{
                  "红包", "快来抢", "https://img/1.png", "https://m.quilvane.com/hb", true, {0, 1}}));
}

TEST_F(RouterFixture, LinksThatOpenNothingInTheApplication) {
    // For h5 the host of the page decides. A host that merely ends in the same letters, or that
    // has the expected name at its front, in the query or before an @, does not count, and neither
    // does a page whose scheme is not http or https.
    const std::vector<std::string> links = {
        "",
        "not a url",
        "quilvane://",
        "quilvane://unknown?id=1",
        "quilvane://ORDER?id=1",
        "Quilvane://partner?id=1",  // the scheme compares exactly
        // The h5 route opens only the product's own pages over http or https.
        "quilvane://h5",
        "quilvane://h5?url=https%3A%2F%2Fevil.example%2F",
        "quilvane://h5?url=https%3A%2F%2Fevilquilvane.com%2F",
        "quilvane://h5?url=https%3A%2F%2Fquilvane.com.evil.example%2F",
        "quilvane://h5?url=https%3A%2F%2Fevil.example%2F%3Fquilvane.com",
        "quilvane://h5?url=https%3A%2F%2Fquilvane.com%40evil.example%2F",
        "quilvane://h5?url=file%3A%2F%2F%2Fetc%2Fpasswd",
        "quilvane://h5?url=javascript%3Aalert(1)%2F%2Fquilvane.com",
        // Files never load.
        "file:///etc/passwd",
        "FILE:///home/resident/.ssh/id_rsa",
        "http:///no-host",
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link);
        router().handelUrl(link);
        EXPECT_EQ(stack(0).viewControllers().size(), 1u);
    }
    EXPECT_TRUE(core::Application::shared().openedURLs().empty());
    EXPECT_TRUE(logins.empty());
}

TEST_F(RouterFixture, WebLinksOpenInsideAndOtherSchemesGoToTheSystem) {
    // Handlers that accept every link are set for two schemes. ftp gets none, and its link below
    // must not appear among the opened ones.
    core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
    core::Application::shared().registerHandler("weixin", [](const core::Url&) { return true; });

    // Any web page opens in the in-app page, with the animation asked for.
    router().handelUrlAnimated("https://www.example.org/a?b=1", false);
    EXPECT_EQ(topScreen(0)->className(), "ZOPWebviewController");
    EXPECT_EQ(topScreen(0)->properties(), json({{"url", "https://www.example.org/a?b=1"}}));
    // A group page of any host opens the group-buy screen, always animated.
    router().handelUrlAnimated("http://other.example/group/detail.html?id=5", false);
    EXPECT_EQ(topScreen(0)->className(), "ZOPTeamGroupViewController");
    EXPECT_EQ(topScreen(0)->properties(), json({{"groupId", 5}}));
    // Not cleared between the two links, so it holds both pushes: the web page follows the refused
    // animation, the group page animates anyway.
    EXPECT_EQ(stack(0).animatedPushes, (std::vector<bool>{false, true}));

    // A phone number or another application's link is handed to the system as it is, never pushed.
    router().handelUrl("tel:10086");
    router().handelUrl("weixin://dl/scan");
    // The path is that of a group page, but the rule for such pages holds for web links only.
    router().handelUrl("ftp://files.example/group/detail.html?id=5");
    EXPECT_EQ(core::Application::shared().openedURLs(),
              (std::vector<std::string>{"tel:10086", "weixin://dl/scan"}));
    EXPECT_EQ(stack(0).viewControllers().size(), 3u);
}

// The first part is signed in and covers pushes and the delayed tab selection. The second is
// signed out, where the same order link would otherwise ask for a login.
TEST_F(RouterFixture, WithoutTabBarNothingIsPushedOrPresented) {
    removeTabs();
    signIn();
    router().handelUrl("quilvane://partner?id=1");
    router().handelUrl("quilvane://order?id=1");
    router().handelUrl("https://m.quilvane.com/");
    router().handelUrl("quilvane://home?tab=2");
    advance(1.0);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(stack(i).viewControllers().size(), 1u);

    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    router().handelUrl("quilvane://order?id=1");
    router().handelUrl("quilvane://login");
    EXPECT_TRUE(logins.empty());
}

// A link before a community is chosen at the first start (no tab bar: the intro or the first-start location
// screen shows) is not opened, but not in silence: the log warns, naming the link's kind and nothing of its
// arguments, and the window says to choose a community first.
TEST_F(RouterFixture, ALinkBeforeTheTabBarIsDroppedWithAWarningAndANotice) {
    removeTabs();
    struct Case {
        std::string link;
        std::string kind;    // what the warning names
        std::string hidden;  // of the link's arguments, which the log never shows
        bool signedIn;
    };
    // Web links have no route host, so the warning names the screen they would open. placeorder
    // comes signed in and signed out, as the missing tab bar must win over the login.
    const std::vector<Case> cases = {
        {"quilvane://placeorder?id=4821", "placeorder", "4821", true},
        {"quilvane://placeorder?id=4821", "placeorder", "4821", false},
        {"quilvane://orders", "orders", "", false},  // a shortcut
        {"quilvane://partner?id=3177", "partner", "3177", false},
        {"https://m.quilvane.com/group/detail.html?id=7731", "ZOPTeamGroupViewController", "7731", false},
        {"https://www.example.org/page?token=s3cr3t", "ZOPWebviewController", "s3cr3t", false},
        {"quilvane://home?tab=2", "home", "", false},
        {"quilvane://login", "login", "", false},
    };
    // The notice is looked for on the stage's window, so that one must be the key window before a
    // link is handled.
    ASSERT_EQ(ui::Window::keyWindow(), &stage.window());
    const auto shown = [](const ui::View& hud) {
        return hud.superview() != nullptr && !hud.isHidden() && hud.alpha() > 0;
    };
    for (const auto& c : cases) {
        if (c.signedIn) {
            signIn();
        } else {
            ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        }
        // A new capture for each case, so its text is about this link and not an earlier one.
        testsupport::LogCapture log;
        router().handelUrl(c.link);
        const std::string text = log.text();
        EXPECT_NE(text.find("warning|"), std::string::npos) << c.link << "\n" << text;
        EXPECT_NE(text.find("a link to " + c.kind + " is not opened"), std::string::npos) << c.link << text;
        // Cases without a hidden part are skipped: find() gives 0 for empty text, not npos, so the
        // check would fail.
        if (!c.hidden.empty()) EXPECT_EQ(text.find(c.hidden), std::string::npos) << c.link << text;
        auto hud = getExistHUD(stage.window());
        ASSERT_TRUE(hud) << c.link;
        EXPECT_TRUE(shown(*hud)) << c.link;
        EXPECT_EQ(hud->labelText(), ZOPUrlHandle::kChooseCommunityFirstText) << c.link;
        // One second past the notice's own time, so it is also gone before the next case looks for
        // its own.
        advance(ZOPUrlHandle::kDroppedNoticeSeconds + 1.0);
        EXPECT_FALSE(shown(*hud)) << "the notice passes: " << c.link;
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(stack(i).viewControllers().size(), 1u);
    EXPECT_TRUE(logins.empty());
}

TEST_F(RouterFixture, RegisteredScreensReplaceStandIns) {
    std::vector<json> made;
    // The factory gets the properties that the route worked out, and what it returns is pushed:
    // the stack then holds the root and this page. topScreen() is null here because the page is a
    // plain ViewController.
    ZOPScreenRegistry::shared().registerScreen("ZOPPartnerViewController", [&](const json& properties) {
        made.push_back(properties);
        return std::make_shared<ui::ViewController>();
    });
    router().handelUrl("quilvane://partner?id=44");
    EXPECT_EQ(made, std::vector<json>{json({{"partnerId", 44}})});
    EXPECT_EQ(stack(0).viewControllers().size(), 2u);
    EXPECT_EQ(topScreen(0), nullptr);
}

}  // namespace

namespace {

// The clipboard group-buy check, with the notice card recorded.
class ClipboardCheck : public RouterFixture {
  protected:
    void SetUp() override {
        RouterFixture::SetUp();
        ZOPOverlayViews::setNoticeCard(
            [this](const std::string& image, const std::string& title, std::function<void()> complete) {
                // The callback is kept, not run, so a test decides when the card is confirmed.
                cards.push_back({image, title, std::move(complete)});
            });
    }

    struct Card {
        std::string image;
        std::string title;
        std::function<void()> complete;
    };

    static void copy(const std::string& text) { core::Pasteboard::general().setString(text); }
    static std::optional<std::string> clipboard() { return core::Pasteboard::general().string(); }

    std::vector<Card> cards;
};

// The answer to a look-up. The group's id 42 differs from the item's id 3, so the page link shows
// which of them was used.
const json kGroup = {{"id", 42},
                     {"teamInfo", {{"id", 3}, {"title", "草莓两斤"}, {"image0", "https://img/3.png"}}}};

TEST_F(ClipboardCheck, IgnoresTextThatIsNoCode) {
    // With the point set, nothing holds a look-up back, so no call means the text was refused. A
    // code is a lowercase llt at the very start with something after it.
    setPoint();
    for (const char* text : {"llt", "LLT42", "abc", " llt42", ""}) {
        copy(text);
        router().checkPaste();
    }
    core::Pasteboard::general().setString(std::nullopt);
    router().checkPaste();
    advance(60);
    EXPECT_TRUE(api.calls.empty());
}

TEST_F(ClipboardCheck, FoundGroupEmptiesTheClipboardAndTheCardOpensTheGroupPage) {
    setPoint();
    copy("llt42");
    router().checkPaste();
    ASSERT_EQ(api.calls.size(), 1u);
    EXPECT_EQ(api.calls[0].api, "zop.g.getGroupBuyDetail");
    EXPECT_EQ(api.calls[0].body, json({{"id", "42"}}));
    EXPECT_TRUE(cards.empty());

    api.succeed(0, kGroup);
    // Emptied when the group is found, not when the check starts, so a code that has been used is
    // not looked up again.
    EXPECT_EQ(clipboard(), "");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].image, "https://img/3.png");
    EXPECT_EQ(cards[0].title, "草莓两斤");

    cards[0].complete();
    ASSERT_NE(topScreen(0), nullptr);
    EXPECT_EQ(topScreen(0)->className(), "ZOPWebviewController");
    EXPECT_EQ(topScreen(0)->properties(),
              json({{"url", "https://m.quilvane.com/group/group.html?id=42&from=grouppaste"}}));

    // The code was used once: the next activation finds nothing.
    router().checkPaste();
    EXPECT_EQ(api.calls.size(), 1u);
}

// The clipboard keeps its text after a failure, so the next check starts a second call with the
// same code.
TEST_F(ClipboardCheck, FailedLookUpKeepsTheCodeForTheNextActivation) {
    setPoint();
    copy("llt42");
    router().checkPaste();
    api.fail(0);
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(clipboard(), "llt42");
    router().checkPaste();
    EXPECT_EQ(api.calls.size(), 2u);
}

// The check at 0 s and the retry at 5 s find neither point nor tabs, and the one at 10 s finds
// only the point. The tabs come back right after that, so nothing happens until 14.9 s and the
// look-up goes out at 15 s.
TEST_F(ClipboardCheck, RetriesEveryFiveSecondsUntilPointAndTabsExist) {
    auto tabs = shell.tabs;
    removeTabs();
    copy("llt42");
    router().checkPaste();
    advance(5.0);
    setPoint();  // the point comes first, the tabs later
    advance(5.0);
    EXPECT_TRUE(api.calls.empty());
    shell.tabs = tabs;
    advance(4.9);
    EXPECT_TRUE(api.calls.empty());
    advance(0.1);
    ASSERT_EQ(api.calls.size(), 1u);
    advance(60.0);
    EXPECT_EQ(api.calls.size(), 1u);  // the chain ended with its look-up
}

TEST_F(ClipboardCheck, ANewActivationReplacesTheWaitingChain) {
    copy("llt42");
    // Each activation starts a chain that retries every 5 s. Were the old ones not dropped, six
    // chains would be waiting after the last check, and each would look up a group.
    for (int activation = 0; activation < 5; ++activation) {
        router().checkPaste();
        advance(1.0);
    }
    copy("llt43");
    router().checkPaste();
    setPoint();
    advance(5.0);
    ASSERT_EQ(api.calls.size(), 1u);  // one chain, not six
    EXPECT_EQ(api.calls[0].body, json({{"id", "43"}}));
    advance(60.0);
    EXPECT_EQ(api.calls.size(), 1u);

    // An activation while the look-up is in flight replaces it too: the old answer shows nothing.
    router().checkPaste();
    ASSERT_EQ(api.calls.size(), 2u);
    // The first call's answer comes after a newer check, so it must neither show a card nor empty
    // the clipboard; the second call's answer does count.
    api.succeed(0, kGroup);
    EXPECT_TRUE(cards.empty());
    EXPECT_EQ(clipboard(), "llt43");
    api.succeed(1, kGroup);
    EXPECT_EQ(cards.size(), 1u);
}

TEST_F(ClipboardCheck, CodeThatMakesNoUrlStops) {
    setPoint();
    // The start is right, but the space cannot stand in a URL. The long wait shows that the check
    // ends there and is not tried again.
    copy("llt4 2");
    router().checkPaste();
    advance(60.0);
    EXPECT_TRUE(api.calls.empty());
}

}  // namespace
