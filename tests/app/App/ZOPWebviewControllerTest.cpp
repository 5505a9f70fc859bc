#include "app/App/ZOPWebviewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/RQActionOnCalendar.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPrompts.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPOverlayViews.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/DataFolder.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/services/EventStore.h"
#include "platform/services/Permissions.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/web/WebEngine.h"
#include "tests/app/App/support/PageScript.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Page = std::shared_ptr<ZOPWebviewController>;

// Lies on the webHost that SetUp configures, so a page shown under it counts as the product's;
// kForeignBase shares neither host nor domain with it.
constexpr const char* kOwnBase = "https://m.quilvane.test/h5/campaign.html?v=2";
constexpr const char* kForeignBase = "https://elsewhere.test/page.html";

// A page of the product as JSON texts of an item and its shop, as the campaign page sends them.
const char* kTeam =
    R"({"id":4,"partner_id":1,"title":"苹果","team_price":"9.90","max_number":100,"now_number":1})";
// The cart refuses this item with a prompt, while it takes kTeam. Both name partner 1, the id of
// kPartner.
const char* kPresaleTeam = R"({"id":5,"partner_id":1,"title":"预售","presale":1,"max_number":100})";
const char* kPartner = R"({"id":1,"title":"VUZ特卖","vuz":1})";

// Percent-encodes each byte that is not a letter or digit, so that quotes, commas or an ampersand
// inside the JSON cannot break up the link's query. For example {"id":4 becomes %7B%22id%22%3A4,
// and a Chinese character of three UTF-8 bytes becomes three such groups.
std::string encoded(const std::string& text) {
    std::string out;
    // Unsigned, because isalnum is undefined for negative values other than EOF, and a negative
    // byte would print as more than two hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

class WebPageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The device calendar starts empty, whatever earlier tests of the program saved in it.
        std::filesystem::remove(services::EventStore().filePath());
        core::Settings::shared().setForTesting(
            {{"webHost", "m.quilvane.test"}, {"webDomain", "quilvane.test"}});
        // TearDown resets the registry, so the screen has to be registered again before each test.
        ZOPWebviewController::registerScreen();
        // This hook and the ones below capture the fixture and write into its vectors. They are
        // process-wide, so TearDown has to clear them before the fixture is destroyed.
        ZOPUrlHandle::sharedInstance().setRouter([this](const std::string& url) { routed.push_back(url); });
        ZOPShopCarPrompts::current().postMessage = [this](const std::string& text) {
            prompts.push_back(text);
        };
        // Errors land in the same list as messages, so a count of prompts covers both kinds.
        ZOPShopCarPrompts::current().postError = [this](const std::string& text) { prompts.push_back(text); };
        ZOPOverlayViews::setShareSheet(
            [this](const ZOPOverlayViews::Share& share) { shares.push_back(share); });
    }
    void TearDown() override {
        ZOPUrlHandle::sharedInstance().resetForTesting();
        ZOPShopCarPrompts::current().postMessage = nullptr;
        ZOPShopCarPrompts::current().postError = nullptr;
        ZOPOverlayViews::setShareSheet(nullptr);
        ZOPScreenRegistry::shared().resetForTesting();
        services::Permissions::shared().resetForTesting();
        // An alert left open by one test would otherwise still be visible to the next.
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }

    // A page pushed on the stage with no address: it never starts the browser engine.
    Page pushBlank() { return stage.push(std::make_shared<ZOPWebviewController>()); }

    // A page pushed on the stage that shows `html` as if it came from `base`; waits until it is shown.
    Page pushShowing(const std::string& html, const std::string& base) {
        auto page = pushBlank();
        show(*page, html, base);
        return page;
    }
    // Can be called again on a page already showing something, which lets a test move the same
    // page from a foreign address to the product's. ASSERT_TRUE needs a function returning void
    // and leaves only this one: after a failed wait the failure is recorded, but the calling test
    // goes on.
    void show(ZOPWebviewController& page, const std::string& html, const std::string& base) {
        webtest::engineStarted();
        page.webView()->loadHtmlString(html, *core::Url::parse(base));
        // Both conditions are needed: the address tells that the new base has arrived, and
        // firstTime turning false tells that a first load has finished. On a second call firstTime
        // may already be false, and then the address alone marks the change.
        ASSERT_TRUE(
            web::WebEngine::waitUntil([&] { return page.webView()->url() == base && !page.firstTime(); }));
    }
    // Asks the page about a link as its web view does before each navigation.
    static bool follow(ZOPWebviewController& page, const std::string& link) {
        // The result is the answer given to the web view: true lets the navigation go on, false
        // stops it. False alone does not tell whether the link acted, since links ignored on a
        // foreign page are stopped too.
        return page.shouldStartLoadWithRequest(*page.webView(),
                                               web::NavigationAction{*core::Url::parse(link)});
    }
    static nlohmann::json evaluate(ZOPWebviewController& page, const std::string& script) {
        return webtest::evaluate(*page.webView(), script);
    }
    static std::int64_t cartUnits() { return ZOPSettings::sharedInstance().shopCar()->quantity(); }

    // Made before the stage and destroyed after it, so it is still there while the stage's screens
    // go away.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    std::vector<std::string> routed;
    std::vector<std::string> prompts;
    std::vector<ZOPOverlayViews::Share> shares;
};

using ZOPWebviewControllerTest = WebPageFixture;

// The left bar item of a page: the back-and-close pair (64 wide) or the house back button (70 wide).
double leftItemWidth(ZOPWebviewController& page) {
    // Measures the last of the left items and gives 0 when there is none or it has no custom view,
    // so a missing button fails the width checks instead of crashing them.
    const auto item = page.navigationItem().leftBarButtonItems();
    return item.empty() || !item.back()->customView() ? 0 : item.back()->customView()->frame().width();
}

// Adds nothing, so only its exact type sets it apart. A dynamic_cast to ZOPWebviewController would
// accept it, and the tests below rely on the page not doing so.
class OtherWebPage : public ZOPWebviewController {};

TEST_F(ZOPWebviewControllerTest, CloseLeavesTheWholeRunOfWebPages) {
    auto shop = stage.push(std::make_shared<ui::ViewController>());
    auto first = pushBlank();
    auto second = pushBlank();
    auto third = pushBlank();
    // The button depends on the screen below: the first page lies on a plain screen and gets the
    // house back button, the other two lie on web pages and get the pair.
    EXPECT_DOUBLE_EQ(leftItemWidth(*first), 70);
    EXPECT_DOUBLE_EQ(leftItemWidth(*second), 64);
    EXPECT_DOUBLE_EQ(leftItemWidth(*third), 64);
    third->clickedCloseItem();
    stage.settle();
    EXPECT_EQ(stage.top(), shop.get());

    // A subclass of the page is not a web page here.
    stage.navigation().popToRootViewController(false);
    auto a = pushBlank();
    auto other = stage.push(std::make_shared<OtherWebPage>());
    auto b = pushBlank();
    EXPECT_DOUBLE_EQ(leftItemWidth(*b), 70) << "the page below is not exactly a web page";
    auto c = pushBlank();
    // The stack is root, a, other, b, c. Closing removes c and b and stops at the subclass, so a,
    // further down, is never reached.
    c->clickedCloseItem();
    stage.settle();
    EXPECT_EQ(stage.top(), other.get());
    // The subclass itself is the first screen that is no web page: it stays.
    other->clickedCloseItem();
    stage.settle();
    EXPECT_EQ(stage.top(), other.get());
    stage.navigation().popToRootViewController(false);
    pushBlank();
    // Here the run of web pages reaches down to the root screen, which is where closing ends.
    pushBlank()->clickedCloseItem();
    stage.settle();
    EXPECT_EQ(stage.top(), stage.root().get());
    // Back pops one page.
    auto d = pushBlank();
    auto e = pushBlank();
    // Going back from e must uncover d, although closing would have taken both pages away.
    e->rq_popBack();
    stage.settle();
    EXPECT_EQ(stage.top(), d.get());
}

TEST_F(ZOPWebviewControllerTest, InAPresentedStackBackAndCloseDismiss) {
    auto only = std::make_shared<ZOPWebviewController>();
    auto presented = std::make_shared<ui::NavigationController>(only);
    stage.root()->presentViewController(presented, false);
    stage.settle();
    ASSERT_EQ(stage.root()->presentedViewController(), presented);
    // The page is alone in its stack, so there is nothing to pop and going back dismisses the
    // presentation.
    only->rq_popBack();
    stage.settle();
    EXPECT_EQ(stage.root()->presentedViewController(), nullptr);

    auto bottom = std::make_shared<ZOPWebviewController>();
    auto top = std::make_shared<ZOPWebviewController>();
    presented = std::make_shared<ui::NavigationController>(bottom);
    presented->pushViewController(top, false);
    stage.root()->presentViewController(presented, false);
    stage.settle();
    // Back inside a presented stack of two pops one.
    top->rq_popBack();
    stage.settle();
    EXPECT_EQ(presented->viewControllers().size(), 1u);
    // Puts the popped page back, so that closing starts from two pages again.
    presented->pushViewController(top, false);
    stage.settle();
    // Every screen in this stack is a web page, so no other screen is left to stop at and closing
    // dismisses the whole stack.
    top->clickedCloseItem();
    stage.settle();
    EXPECT_EQ(stage.root()->presentedViewController(), nullptr);
}

TEST_F(ZOPWebviewControllerTest, TheRegistryMakesThePageWithItsCommunity) {
    ZOPPoi point;
    point.community_id = 34;
    // Set before the page is made, since the registry's page is expected to carry this community
    // in its address.
    ZOPSettings::sharedInstance().setPoi(point);
    auto screen = ZOPScreenRegistry::shared().makeScreen(
        "ZOPWebviewController", {{"url", "https://m.quilvane.test/h5/rule.html#top"}, {"title", "规则"}});
    auto* page = dynamic_cast<ZOPWebviewController*>(screen.get());
    ASSERT_NE(page, nullptr);
    // The parameter goes in before the fragment: rule.html#top becomes
    // rule.html?community_id=34#top. Placed after the # it would be part of the fragment, which is
    // not sent to the server.
    EXPECT_EQ(page->url(), "https://m.quilvane.test/h5/rule.html?community_id=34#top");
    EXPECT_EQ(page->title(), "规则");
    screen =
        ZOPScreenRegistry::shared().makeScreen("ZOPWebviewController", {{"urlStr", "/opt/q/contract.html"}});
    // A path given as urlStr is kept as it is, with no community added. The cast to a reference
    // throws if the screen is of another type.
    EXPECT_EQ(dynamic_cast<ZOPWebviewController&>(*screen).urlStr(), "/opt/q/contract.html");
}

TEST_F(ZOPWebviewControllerTest, BridgeLinksActOnlyForTheProductsPages) {
    const std::string html = "<html><head><title>活动</title></head><body>hi</body></html>";
    auto page = pushShowing(html, kForeignBase);
    const std::string share = "quilvane://share?method=immediately&title=t&content=c&image=i&url=u";
    const std::string add = "quilvane://addtocart?team=" + encoded(kTeam) + "&partner=" + encoded(kPartner);
    for (const std::string& link :
         {share, std::string("quilvane://showcart"), add, std::string("quilvane://team?id=3"),
          std::string("quilvane://remind?method=set&type=a&timestamp=1900000000")}) {
        EXPECT_FALSE(follow(*page, link)) << link;
    }
    // Through the engine as well: a script of the page follows the links.
    evaluate(*page, "location.href = 'quilvane://showcart'; 1");
    // The predicate never holds, so this simply runs the engine for 0.3 seconds. Something that
    // must not happen cannot be waited for, and without the pause the checks below could pass
    // before the script's link had arrived.
    web::WebEngine::waitUntil([] { return false; }, 0.3);
    EXPECT_TRUE(page->shareButton()->isHidden());
    EXPECT_EQ(page->shopCarBtn(), nullptr);
    EXPECT_TRUE(routed.empty());
    EXPECT_EQ(cartUnits(), 0);
    EXPECT_TRUE(services::EventStore().events().empty());

    // The same page of the product's domain: every link acts.
    show(*page, html, kOwnBase);
    // The page object is the one that just ignored these links, so its current address decides and
    // not the one it first showed.
    EXPECT_EQ(page->title(), "活动");
    evaluate(*page, "location.href = 'quilvane://showcart'; 1");
    EXPECT_TRUE(web::WebEngine::waitUntil([&] { return page->shopCarBtn() != nullptr; }));
    EXPECT_FALSE(follow(*page, "quilvane://team?id=3"));
    // Exactly one entry, with the address passed on unchanged: the same link followed earlier on
    // the foreign page left nothing behind.
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://team?id=3"});
    // "share" with another method changes nothing and is let through; "immediately" shows the button.
    EXPECT_TRUE(follow(*page, "quilvane://share?method=manual&title=x"));
    EXPECT_TRUE(page->shareButton()->isHidden());
    EXPECT_FALSE(follow(*page, share));
    EXPECT_FALSE(page->shareButton()->isHidden());
    EXPECT_EQ(page->shareTitle(), "t");
    EXPECT_EQ(page->shareDes(), "c");
    EXPECT_EQ(page->shareImageUrl(), "i");
    EXPECT_EQ(page->shareUrl(), "u");
    page->shareAction();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0], (ZOPOverlayViews::Share{"t", "c", "i", "u", false, {0, 1}}));
}

TEST_F(ZOPWebviewControllerTest, AddToCartFliesAnItemThatTheCartTakes) {
    auto page = pushShowing("<html><body>shop</body></html>", kOwnBase);
    // An item or a shop that does not read: nothing, not even the cart button.
    for (const std::string& link : {"quilvane://addtocart?team=" + encoded(R"({"id":0,"partner_id":1})") +
                                        "&partner=" + encoded(kPartner),
                                    "quilvane://addtocart?team=" + encoded(kTeam) + "&partner=notjson",
                                    "quilvane://addtocart?team=" + encoded(kTeam)}) {
        // The three links carry an item with id 0, a shop that is not JSON, and no shop at all.
        // Each is still stopped, so the web view never tries to open it.
        EXPECT_FALSE(follow(*page, link));
    }
    EXPECT_EQ(page->shopCarBtn(), nullptr);
    // A refused add: the cart's own message, the button, and no flight.
    EXPECT_FALSE(follow(*page, "quilvane://addtocart?team=" + encoded(kPresaleTeam) +
                                   "&partner=" + encoded(kPartner) + "&x=100&y=200"));
    ASSERT_NE(page->shopCarBtn(), nullptr);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(cartUnits(), 0);
    EXPECT_TRUE(imageVs(stage.window()).empty());
    // An add: one unit, a flight from the control to the button, then the badge's pulse.
    EXPECT_FALSE(follow(*page, "quilvane://addtocart?team=" + encoded(kTeam) +
                                   "&partner=" + encoded(kPartner) + "&x=100&y=200"));
    EXPECT_EQ(cartUnits(), 1);
    // Still the one prompt of the refused item: an add that succeeds shows no message.
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(imageVs(stage.window()).size(), 1u);
    // Lets the flight and the pulse run out and then forces a layout, so that the frame read below
    // is the button's resting place.
    stage.advance(1.0);
    stage.window().layoutIfNeeded();
    // The button sits 10 points in from the left and 10 above the bottom of the page's view.
    const ui::Rect frame = page->shopCarBtn()->frame();
    EXPECT_DOUBLE_EQ(frame.origin.x, 10);
    // maxY is the lower edge, so in a view 600 points high it would have to be 590.
    EXPECT_DOUBLE_EQ(frame.maxY(), page->view()->bounds().height() - 10);
}

TEST_F(ZOPWebviewControllerTest, ASignInRebuildsTheWebViewAndKeepsTheButtons) {
    auto page = pushShowing("<html><body>a</body></html>", kOwnBase);
    EXPECT_FALSE(follow(*page, "quilvane://share?method=immediately&title=t"));
    EXPECT_FALSE(follow(*page, "quilvane://showcart"));
    // Both are kept for comparison: the web view has to be replaced by another, while the cart
    // button has to stay the same object.
    const auto before = page->webView();
    const auto cart = page->shopCarBtn();
    // Posted by hand, without a sign-in, so the page's reaction to the notification is tested
    // alone.
    core::NotificationCenter::defaultCenter().post(ZOPSettings::kSignInNotify);
    stage.settle();
    ASSERT_NE(page->webView(), before);
    EXPECT_EQ(before->superview(), nullptr);
    EXPECT_EQ(page->shopCarBtn(), cart);
    EXPECT_FALSE(page->shareButton()->isHidden());
    EXPECT_EQ(page->shareTitle(), "t");
    // The new web view lies behind the cart button.
    const auto& subviews = page->view()->subviews();
    // Subviews are ordered from back to front, so the web view must come earlier. Simply added at
    // the end, the new one would cover the cart button and take its touches.
    const auto webAt = std::find(subviews.begin(), subviews.end(), page->webView());
    const auto cartAt = std::find(subviews.begin(), subviews.end(), cart);
    ASSERT_NE(webAt, subviews.end());
    ASSERT_NE(cartAt, subviews.end());
    EXPECT_LT(webAt, cartAt);
}

TEST_F(ZOPWebviewControllerTest, RemindersAnswerThePagesCallbacks) {
    services::Permissions::shared().setStatusForTesting(services::PermissionKind::Calendar,
                                                        services::AuthorizationStatus::Authorized);
    const std::string path = core::DataFolder::file("web-page-reminders.json");
    // The callback appends to a list in the page, so the answers can be compared in order and a
    // call too many would show.
    auto page = pushShowing(
        "<html><body><script>window.answers = [];"
        "window.cb = function (v) { answers.push(v); };</script></body></html>",
        kOwnBase);
    auto store = std::make_shared<services::EventStore>(path);
    // Each calendar made here works on the same store, so an event saved by "set" is found by the
    // later "query".
    page->setCalendarFactory([store] { return std::make_shared<RQActionOnCalendar>(store); });
    EXPECT_TRUE(
        follow(*page, "quilvane://remind?method=set&type=sale&timestamp=1900000000&title=t&callback=cb"));
    // Asks about two times at once; the answer maps each to 1 or 0, and only the first was set
    // above.
    EXPECT_TRUE(follow(
        *page, "quilvane://remind?method=query&type=sale&timestamp=1900000000,1900000001&callback=cb"));
    // A name that is no plain identifier is never called.
    EXPECT_TRUE(follow(*page, "quilvane://remind?method=query&type=sale&timestamp=1&callback=cb(2);cb"));
    // Changed only now, so the earlier links ran with permission and just the last one meets the
    // refusal.
    services::Permissions::shared().setStatusForTesting(services::PermissionKind::Calendar,
                                                        services::AuthorizationStatus::Denied);
    EXPECT_TRUE(follow(*page, "quilvane://remind?method=set&type=sale&timestamp=1900000005&callback=cb"));
    // Four links give three answers, because the one with the callback "cb(2);cb" must add none.
    // Had its text been run as script, the list would hold more.
    ASSERT_TRUE(web::WebEngine::waitUntil([&] { return evaluate(*page, "answers.length") == 3; }));
    EXPECT_EQ(evaluate(*page, "answers"),
              nlohmann::json::parse(R"([1, {"1900000000": 1, "1900000001": 0}, 0])"));
    // Only the first "set" left an event; the refused one answered 0 and saved nothing.
    EXPECT_EQ(store->events().size(), 1u);
}

}  // namespace
