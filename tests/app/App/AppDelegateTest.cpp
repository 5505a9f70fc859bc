// The application delegate: the launch order, the first screen, the tabs with the server's look, the token
// login with its follow-ups, the second tab's dot, the back swipe and the application's state changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Account/ZOPLoginViewController.h"
#include "app/App/AppDelegate.h"
#include "app/App/DTTabBar.h"
#include "app/App/DTTabBarController.h"
#include "app/App/DTTabBarItem.h"
#include "app/App/UIViewController+DTTabBarControllerItem.h"
#include "app/App/ZOPComposition.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Goods/Public/ZOPFBIGroupListTeamView.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPFirstStartScreen.h"
#include "platform/core/Application.h"
#include "platform/core/ApplicationLifecycle.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageLoader.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/app/App/support/ShellFixture.h"

namespace {

using nlohmann::json;

// A first-start screen that hands over whatever point the test gives it.
class FakeFirstStart : public ui::ViewController, public ZOPFirstStartScreen {
  public:
    void setResult(Result result) override { result_ = std::move(result); }
    // Calls the callback that setResult stored, so the delegate must have handed its own over
    // first. The tests use it to play the moment at which a resident picks a community.
    void serve(const ZOPPoi& poi) { result_(poi); }

  private:
    Result result_;
};

// A tab root that keeps the properties it was made with.
class FakeRoot : public ui::ViewController {
  public:
    explicit FakeRoot(std::string name, json properties)
        : name(std::move(name)), properties(std::move(properties)) {}
    std::string name;
    json properties;
};

// The tests look at the delegate from outside: through the root controller of its window, through
// the steps that the fixture records, and through the calls that reach the gateway.
class AppDelegateTest : public shelltest::ShellFixture {
  protected:
    std::shared_ptr<ui::ViewController> root() {
        return ui::WindowRoot::rootViewController(*delegate->window());
    }
    // Null whenever another screen is the root, so the tests also use it to ask whether the tabs
    // are up. The pointer doesn't own anything: it is good only while the window or the delegate
    // still holds the controller.
    DTTabBarController* tabs() { return dynamic_cast<DTTabBarController*>(root().get()); }
    // Needs the tabs on screen and an index from 0 to 3, as neither is checked here. The item is
    // looked up afresh on each call, so after a rebuild of the tabs it is the new one; don't keep
    // the reference across showMainUI.
    DTTabBarItem& item(int i) {
        return *tabs()->customTabBar()->customerizeItems()[static_cast<std::size_t>(i)];
    }
    // Has to run before the launch, since the tabs take their roots from the registry while they
    // are built. The factories keep only the pointer to the name, which stays valid because it
    // points to a string literal.
    void registerRoots() {
        for (const char* name : {"ZOPHomeViewController", "ZOPNearViewController",
                                 "ZOPCommunityServiceViewController", "ZOPMyViewController"}) {
            ZOPScreenRegistry::shared().registerScreen(name, [name](const json& properties) {
                return std::make_shared<FakeRoot>(name, properties);
            });
        }
    }
    // The point is stored first because the launch reads its community to choose the first screen;
    // with community 1 that is the tabs. The return type must stay void, as ASSERT_NE leaves the
    // function with a plain return.
    void launchIntoTabs() {
        storePoint(1);
        launch();
        ASSERT_NE(tabs(), nullptr);
    }
};

TEST_F(AppDelegateTest, LaunchStartsTheOutsideServicesInOrderWithTheSettingsValues) {
    storePoint(1);
    launch({{"url", "quilvane://home"}});
    const std::vector<std::string> expected = {
        std::string("deviceRisk {\"partner\":\"") + kPartner + "\"}",
        std::string("mapKey ") + kMapKey,
        "location",
        "push 7 {\"url\":\"quilvane://home\"}",
        "analytics " + ZOPSettings::sharedInstance().currentVersion() + " " + kAnalyticsKey,
        std::string("onlineConfig ") + kAnalyticsKey,
        std::string("wechat ") + kWeChatId + " Quilvane",
        "reachability",
    };
    // Comparing the whole list checks the order and also fails on a step too many or too few. A
    // new service in the launch therefore needs its entry above, at the place where it starts.
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(delegate->currentNetworkStatus(), -1);
    EXPECT_EQ(ui::Window::keyWindow(), delegate->window().get());
    EXPECT_EQ(&ZOPAppShell::delegate(), delegate.get());
    EXPECT_EQ(AppDelegate::shared(), delegate.get());
    EXPECT_EQ(core::ApplicationLifecycle::shared().state(), core::ApplicationState::Active);
}

TEST_F(AppDelegateTest, TheOutsideServicesGetNoCompiledInValues) {
    // Replaces the settings with one that holds the gateway's address alone, so the keys and ids
    // of the services have no value and must come out empty.
    core::Settings::shared().setForTesting({{"gatewayURL", gateway().baseUrl()}});
    launch();
    // The positions follow the launch order of the test above: device risk is step 0, the map key
    // step 1 and WeChat step 6. In the last one, the two spaces in a row are what remains around
    // an empty app id.
    EXPECT_EQ(steps[0], "deviceRisk {\"partner\":\"\"}");
    EXPECT_EQ(steps[1], "mapKey ");
    EXPECT_EQ(steps[6], "wechat  Quilvane");
}

TEST(AppDelegateIntro, PicturesChosenByScreenSize) {
    struct Case {
        double width, height;
        std::string first;
    };
    // Width alone doesn't decide: 320 points give the "4" set at a height of 480 but the "6" set
    // at 568, which 375 by 667 shares.
    const std::vector<Case> cases = {
        {320, 480, "4_1.jpg"}, {414, 736, "6p_1.jpg"}, {320, 568, "6_1.jpg"}, {375, 667, "6_1.jpg"}};
    for (const Case& c : cases) {
        const auto names = AppDelegate::introImageNames(c.width, c.height);
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(names[0], c.first) << c.width << "x" << c.height;
        // The last six characters are compared, so the check holds for each set whatever its
        // prefix: "6p_3.jpg" and "4_3.jpg" both end in "_3.jpg".
        EXPECT_EQ(names[2].substr(names[2].size() - 6), "_3.jpg");
        EXPECT_FALSE(ui::Image::named(names[0]).isEmpty()) << names[0];
    }
}

TEST(AppDelegateIntro, TheWayOnIsNamedWhereTheLastPictureDrawsIt) {
    // The drawn button's warm outline and title lie inside the area the screen reader's button covers, and
    // none lies in the bands just above and below it.
    const auto warm = [](const ui::Color& c) { return c.r() > 0.85 && c.g() > 0.5 && c.b() < 0.4; };
    // The area is given in fractions of the picture, not in points, which is why the same
    // rectangle can be laid over pictures of different sizes.
    const ui::Rect area = AppDelegate::introEnterArea();
    for (const auto& [width, height] : {std::pair{320.0, 480.0}, {375.0, 667.0}, {414.0, 736.0}}) {
        const std::string name = AppDelegate::introImageNames(width, height)[2];
        const ui::Image page = ui::Image::named(name);
        ASSERT_FALSE(page.isEmpty()) << name;
        // The size is in points while pixel() is asked for single pixels, so the scale has to be
        // multiplied in. Without it, a picture with a scale above 1 would be searched only in its
        // upper left part.
        const ui::Size pixels{page.size().width * page.scale(), page.size().height * page.scale()};
        // Counts the warm pixels between two heights, given as fractions, over the width of the
        // area. In a picture 1000 pixels high, a band of 0.04 is 40 rows.
        const auto warmIn = [&](double top, double bottom) {
            int count = 0;
            for (int y = static_cast<int>(top * pixels.height); y < static_cast<int>(bottom * pixels.height);
                 ++y)
                for (int x = static_cast<int>(area.x() * pixels.width);
                     x < static_cast<int>(area.maxX() * pixels.width); ++x)
                    count += warm(page.pixel(x, y)) ? 1 : 0;
            return count;
        };
        // The three counts together pin the area to the drawing: enough warm pixels inside show
        // that the button is there, and none just above or below show that the area doesn't cut
        // through it. When a picture is redrawn with its button elsewhere, introEnterArea has to
        // move with it.
        EXPECT_GT(warmIn(area.y(), area.maxY()), 100) << name;
        EXPECT_EQ(warmIn(area.y() - 0.04, area.y()), 0) << name;
        EXPECT_EQ(warmIn(area.maxY(), area.maxY() + 0.04), 0) << name;
    }
    EXPECT_EQ(AppDelegate::introPageTexts().size(), 3u);
}

TEST_F(AppDelegateTest, TheStoredPointsCommunityDecidesBetweenFirstStartAndTabs) {
    struct Case {
        std::optional<std::int64_t> community;
        bool tabs;
    };
    // No stored point and a point with community 0 both lead to the first start; only a real
    // community opens the tabs.
    for (const Case& c : std::vector<Case>{{std::nullopt, false}, {0, false}, {1, true}}) {
        // The loop sets up and tears down by itself so that a case doesn't see the stored point of
        // the one before. The test framework does both once more around the body, so SetUp and
        // TearDown must each bear running twice in a row.
        SetUp();
        ZOPComposition::install();  // as the program does before launching
        // This asks whether the optional holds a value, not whether the value is zero, so the
        // second case does store a point with community 0.
        if (c.community) storePoint(*c.community);
        launch();
        if (c.tabs) {
            ASSERT_NE(tabs(), nullptr);
            waitForCall("zop.c.ad");
        } else {
            auto* nav = dynamic_cast<ui::NavigationController*>(root().get());
            ASSERT_NE(nav, nullptr);
            EXPECT_NE(dynamic_cast<ZOPFirstStartScreen*>(nav->topViewController()), nullptr);
            EXPECT_EQ(delegate->tabBarController(), nullptr);
            // The run loop gets time before the check, because a request that is merely still
            // queued would otherwise pass for one that is never sent.
            core::RunLoop::main().runUntilIdle(2.0);
            EXPECT_TRUE(calls("zop.c.ad").empty());
        }
        TearDown();
        delegate.reset();
        steps.clear();
    }
}

TEST_F(AppDelegateTest, WithNobodySignedInTheLaunchOffersTheLoginOnceHomeIsShown) {
    ZOPComposition::install();
    // Whether the login was already offered at launch is remembered outside the delegate, so an
    // earlier test could have used up the offer. Keep this before the launch.
    ZOPHomeViewController::resetLaunchLoginForTesting();
    launchIntoTabs();
    core::RunLoop::main().runUntilIdle(2.0);
    auto* offered = dynamic_cast<ui::NavigationController*>(tabs()->presentedViewController().get());
    ASSERT_NE(offered, nullptr) << "the sign-in offer is in the window";
    auto* login = dynamic_cast<ZOPLoginViewController*>(offered->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isFromLaunch());
    EXPECT_EQ(offered->view()->window(), delegate->window().get());
    EXPECT_NE(host::TestDriver::findText(*delegate->window(), "随便逛逛>"), nullptr);
    offered->dismissViewController(false);
}

TEST_F(AppDelegateTest, ASignInThatLapsedBeforeTheLaunchIsOfferedAgainOnThatLaunch) {
    ZOPComposition::install();
    ZOPHomeViewController::resetLaunchLoginForTesting();
    ZOPUser stale;
    stale.id = 4242;
    stale.mobile = "13800000009";
    // A user is stored, so the launch does try the token login, but the gateway refuses this
    // token. The refusal clears the stored user and brings up the login.
    stale.token = "a-token-the-gateway-never-issued";
    ZOPSettings::sharedInstance().setCurrentUser(stale);
    launchIntoTabs();
    waitForCall("zop.u.tokenLogin");
    // The call being received doesn't mean that its answer has been handled, so the test waits for
    // the screen itself before it looks at the user and the login.
    waitFor([&] { return tabs()->presentedViewController() != nullptr; });
    EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser());
    auto* offered = dynamic_cast<ui::NavigationController*>(tabs()->presentedViewController().get());
    ASSERT_NE(offered, nullptr);
    auto* login = dynamic_cast<ZOPLoginViewController*>(offered->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isFromLaunch());
    offered->dismissViewController(false);

    // A later refusal (a push message's token login) does not offer it again.
    ZOPSettings::sharedInstance().setCurrentUser(stale);
    delegate->autoLogin();
    waitForCall("zop.u.tokenLogin", 2);
    // The cleared user shows that the second refusal has been handled. Only then does the extra
    // second on the run loop prove something: an offer would have had time to appear. The first
    // one was dismissed above, so a presented controller here could only be new.
    waitFor([] { return !ZOPSettings::sharedInstance().currentUser(); });
    core::RunLoop::main().runUntilIdle(1.0);
    EXPECT_EQ(tabs()->presentedViewController(), nullptr);
}

TEST_F(AppDelegateTest, FirstStartWithAUserStillSignsInAgainAndTheResultEntersTheTabs) {
    std::shared_ptr<FakeFirstStart> firstStart;
    // The launch must run this hook before it makes the first screen, or the fake would be
    // registered too late and firstStart would stay null. The lambdas refer to the local variable,
    // which is declared before them and outlives the launch.
    onStartLocation = [&] {
        ZOPScreenRegistry::shared().registerScreen(ZOPFirstStartScreen::kClassName, [&](const json&) {
            firstStart = std::make_shared<FakeFirstStart>();
            return firstStart;
        });
    };
    signInResident();
    // Community 0 keeps the launch at the first start, while the signed-in user must still cause a
    // token login. The two decisions don't depend on each other.
    storePoint(0);
    launch();
    waitForCall("zop.u.tokenLogin");
    ASSERT_NE(firstStart, nullptr);
    EXPECT_EQ(tabs(), nullptr);

    ZOPPoi served;
    served.poi = "B0002";
    served.name = "文三新村";
    served.city_code = "0571";
    served.community_id = 1;
    // The result is handled within this call: the community is stored and the tabs replace the
    // root before it returns, so the checks below need no waiting. The test's own pointer keeps
    // the fake alive while it is being replaced.
    firstStart->serve(served);
    EXPECT_EQ(ZOPSettings::sharedInstance().communityId(), 1);
    ASSERT_NE(tabs(), nullptr);
    EXPECT_EQ(delegate->tabBarController().get(), root().get());
    waitForCall("zop.c.ad");
}

TEST_F(AppDelegateTest, TheFourTabsComeFromTheRegistryWithTheirItems) {
    registerRoots();
    launchIntoTabs();
    const std::vector<std::string> titles = {"首页", "周边优惠", "社区生活", "我的"};
    const std::vector<std::string> classes = {"ZOPHomeViewController", "ZOPNearViewController",
                                              "ZOPCommunityServiceViewController", "ZOPMyViewController"};
    ASSERT_EQ(tabs()->viewControllers().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* nav = dynamic_cast<ui::NavigationController*>(tabs()->viewControllers()[i].get());
        ASSERT_NE(nav, nullptr);
        auto* fake = dynamic_cast<FakeRoot*>(nav->topViewController());
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fake->name, classes[i]);
        // The third and fourth roots (i of 2 and 3) are made with style 1, the first two with an
        // empty object.
        EXPECT_EQ(fake->properties, (i >= 2 ? json{{"style", 1}} : json::object()));
        EXPECT_FALSE(fake->hidesBottomBarWhenPushed());
        EXPECT_EQ(dt_tabBarItem(*nav)->title(), titles[i]);
        EXPECT_EQ(dt_tabBarItem(*nav)->hintType(), i == 1 ? DTTabBarItem::kHintDot : DTTabBarItem::kHintNone);
    }
    EXPECT_EQ(delegate->nav4()->viewControllers().front()->title(), "我的");
    EXPECT_EQ(delegate->nav1(), tabs()->viewControllers()[0]);
    EXPECT_EQ(delegate->nav4(), tabs()->viewControllers()[3]);
    // The same controller, new stacks, on every rebuild.
    auto before = delegate->nav1();
    EXPECT_EQ(delegate->showMainUI().get(), tabs());
    EXPECT_NE(delegate->nav1(), before);
}

TEST_F(AppDelegateTest, TheServersTabLookReplacesTitlesAndPicturesButAnEmptyTitleOrAFailedPictureKeepsOurs) {
    // The launch's own look has no tab set, so what the tabs show until the test's look comes is ours.
    gateway().setAnswer("zop.c.ad", {{"code", 200}, {"msg", ""}, {"data", json::object()}});
    launchIntoTabs();
    waitForCall("zop.c.ad");
    // These are taken while our own look is showing, to be compared after the server's look has
    // come.
    const ui::Image ownLife = item(2).image();
    const ui::Image ownMy = item(3).image();
    // The demo server sends titles for tabs 1, 2 and 4 and an empty one for tab 3, and pictures for all.
    json tabSet = json::object();
    const char* names[] = {"home", "near", "life", "my"};
    const char* serverTitles[] = {"逛逛", "附近", "", "我"};
    for (int i = 0; i < 4; ++i) {
        const std::string picture = gateway().baseUrl() + "pictures/tab-" + names[i];
        tabSet["tab_" + std::to_string(i + 1)] = {{"tab", names[i]},
                                                  {"title", serverTitles[i]},
                                                  {"normal_pic", picture + "-normal.png"},
                                                  {"active_pic", picture + "-active.png"}};
    }
    // Only the normal picture of the fourth tab fails to load; its active picture exists. This
    // shows that the two are replaced independently, so the item ends up with our normal picture
    // and the server's selected one.
    tabSet["tab_4"]["normal_pic"] = gateway().baseUrl() + "pictures/no-such-picture.png";
    gateway().setAnswer("zop.c.ad", {{"code", 200}, {"msg", ""}, {"data", {{"tab", tabSet}}}});
    delegate->fetchAd();
    // The titles come with the answer, which asks for every picture at once; then each picture has come or
    // failed once no download is left.
    waitFor([&] { return item(0).title() == "逛逛"; });
    waitFor([] { return net::ImageLoader::shared().downloader().transfersRunning() == 0; });
    // The third tab got an empty title but good pictures: its picture changes while "社区生活" stays.
    EXPECT_FALSE(item(2).image() == ownLife);
    EXPECT_FALSE(item(3).selectedImage() == ui::Image::named("tab_my_click"));
    EXPECT_EQ(item(1).title(), "附近");
    EXPECT_EQ(item(2).title(), "社区生活");
    EXPECT_EQ(item(3).title(), "我");
    EXPECT_TRUE(item(3).image() == ownMy);
    EXPECT_EQ(item(1).hintType(), DTTabBarItem::kHintDot);
    EXPECT_EQ(tabs()->customTabBar()->customerizeItems().size(), 4u);
}

TEST_F(AppDelegateTest, WithoutAStoredUserNoTokenLoginIsSent) {
    launchIntoTabs();
    waitForCall("zop.c.ad");
    core::RunLoop::main().runUntilIdle(3.0);
    EXPECT_TRUE(calls("zop.u.tokenLogin").empty());
    EXPECT_TRUE(calls("zop.o.popUpNeedSignOrder").empty());
    EXPECT_TRUE(calls("zop.u.getUnreadMessage").empty());
}

TEST_F(AppDelegateTest, TheTokenLoginPostsOnlyNewDeliveredOrdersAndStoresTheWholeAnswer) {
    signInResident();
    storePoint(1);
    // Orders 11 and 12 count as already known. The answer lists 12, 13, 11 and 14, so 13 and 14
    // are posted, in the order of the answer, while the whole answer is stored for the next
    // comparison.
    core::UserDefaults::standard().set(AppDelegate::kPopNeedSignOrderKey, json::array({11, 12}));
    gateway().setAnswer("zop.o.popUpNeedSignOrder",
                        {{"code", 200}, {"msg", ""}, {"data", {{"ids", json::array({12, 13, 11, 14})}}}});
    gateway().setAnswer("zop.u.getUnreadMessage", {{"code", 200}, {"msg", ""}, {"data", 7}});
    std::vector<json> posted;
    auto token = core::NotificationCenter::defaultCenter().addObserver(
        AppDelegate::kPopUndeliveredOrderNotify,
        [&](const core::Notification& n) { posted.push_back(n.userInfo); });
    launch();
    waitFor([&] { return !posted.empty(); });
    EXPECT_EQ(posted, (std::vector<json>{{{"ids", json::array({13, 14})}}}));
    EXPECT_EQ(core::UserDefaults::standard().object(AppDelegate::kPopNeedSignOrderKey),
              json::array({12, 13, 11, 14}));
    // The unread count follows a second later.
    EXPECT_TRUE(calls("zop.u.getUnreadMessage").empty());
    core::RunLoop::main().advance(1.0);
    waitFor([] { return ZOPSettings::sharedInstance().noticeNumber() == 7; });

    // The same ids again: nothing posted, nothing stored.
    core::UserDefaults::standard().set(AppDelegate::kPopNeedSignOrderKey, json::array({14, 13, 12, 11}));
    posted.clear();
    delegate->autoLogin();
    waitForCall("zop.o.popUpNeedSignOrder", 2);
    // Nothing is expected to happen, so there is no condition to wait for. The predicate that
    // stays false simply keeps the loop running for 0.3 seconds, in which the answer can arrive
    // and be handled.
    core::RunLoop::main().waitUntil([] { return false; }, 0.3);
    core::RunLoop::main().runPending();
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(core::UserDefaults::standard().object(AppDelegate::kPopNeedSignOrderKey),
              json::array({14, 13, 12, 11}));
}

TEST_F(AppDelegateTest, TheBackSwipeWorksOnlyAboveATabRoot) {
    launchIntoTabs();
    auto nav = delegate->selectedNavigationController();
    ASSERT_NE(nav, nullptr);
    // At the root of a tab there is nothing to go back to, so the swipe must not begin; one pushed
    // controller is enough to allow it.
    EXPECT_FALSE(delegate->gestureRecognizerShouldBegin(nav->interactivePopGestureRecognizer()));
    nav->pushViewController(std::make_shared<ui::ViewController>(), false);
    EXPECT_TRUE(delegate->gestureRecognizerShouldBegin(nav->interactivePopGestureRecognizer()));
    EXPECT_EQ(nav->interactivePopGestureRecognizer().delegate(), delegate.get());
}

TEST_F(AppDelegateTest, ATabsStackThatOutlivesTheDelegateNoLongerAsksIt) {
    launchIntoTabs();
    // These pointers keep the four stacks alive beyond the delegate. Their recognizers must then
    // hold null, as a pointer left behind would be followed at the next swipe.
    const std::vector<std::shared_ptr<ui::NavigationController>> navs = {delegate->nav1(), delegate->nav2(),
                                                                         delegate->nav3(), delegate->nav4()};
    core::ApplicationLifecycle::shared().resetForTesting();
    delegate.reset();
    for (const auto& nav : navs) {
        ASSERT_NE(nav, nullptr);
        EXPECT_EQ(nav->interactivePopGestureRecognizer().delegate(), nullptr);
    }
}

TEST_F(AppDelegateTest, OnlyTheResidentsTapOnTheSecondTabClearsItsDotForGood) {
    launchIntoTabs();
    delegate->setSelectedIndex(1);  // as the router's "home" route does
    EXPECT_EQ(item(1).hintType(), DTTabBarItem::kHintDot);
    delegate->setSelectedIndex(7);  // out of range: nothing
    EXPECT_EQ(tabs()->selectedIndex(), 1u);
    // A real tap, but on the third tab: the dot belongs to the second one and must stay.
    ASSERT_TRUE(host::TestDriver::tap(item(2)));
    host::TestDriver::advance(1.0);
    EXPECT_EQ(item(1).hintType(), DTTabBarItem::kHintDot);
    EXPECT_FALSE(core::UserDefaults::standard().boolean(AppDelegate::kNearTabKey));

    ASSERT_TRUE(host::TestDriver::tap(item(1)));
    host::TestDriver::advance(1.0);
    EXPECT_EQ(item(1).hintType(), DTTabBarItem::kHintNone);
    EXPECT_TRUE(core::UserDefaults::standard().boolean(AppDelegate::kNearTabKey));
    // The rebuild makes new items, so the missing dot can only come from the flag stored under
    // kNearTabKey.
    delegate->showMainUI();
    EXPECT_EQ(item(1).hintType(), DTTabBarItem::kHintNone);
}

TEST_F(AppDelegateTest, StateChangesFollowTheWindow) {
    launchIntoTabs();
    waitForCall("zop.c.ad");
    auto& life = core::ApplicationLifecycle::shared();
    // Set a minute ahead so that it is still pending when the test looks at it, and the badge gets
    // a number other than 0 so that its clearing can be seen.
    life.scheduleLocalNotification({core::RunLoop::main().now() + 60, "later", json::object()});
    core::Application::shared().setApplicationIconBadgeNumber(3);

    steps.clear();
    // Leaving the front clears the badge only: the pending notification stays and no service is
    // started.
    life.windowChanged(true, false);
    EXPECT_EQ(core::Application::shared().applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(life.scheduledLocalNotifications().size(), 1u);

    life.windowChanged(false, false);  // back in front: badge, notifications, location, advertisement
    EXPECT_TRUE(life.scheduledLocalNotifications().empty());
    EXPECT_EQ(steps, std::vector<std::string>{"location"});
    waitForCall("zop.c.ad", 2);

    // The count is taken just before the change, since the launch may have left records of its
    // own; exactly one may be added.
    const auto before = services::Analytics::shared().records().size();
    life.windowChanged(false, true);  // active: the city's analytics event
    const auto& records = services::Analytics::shared().records();
    ASSERT_EQ(records.size(), before + 1);
    EXPECT_EQ(records.back().name, ZOPSettings::kCityStatEvent);
    EXPECT_EQ(records.back().label, "杭州");
}

TEST_F(AppDelegateTest, AMemoryWarningEmptiesThePictureMemoryAndTheTilePool) {
    launchIntoTabs();
    net::ImageCache::shared().store("https://example.invalid/a.png", std::string(1000, 'x'), false);
    ASSERT_GT(net::ImageCache::shared().memoryBytes(), 0u);
    // Puts something into the tile pool. The checks before the warning make sure that both stores
    // hold something, as being empty afterwards would otherwise prove nothing.
    ZOPFBIGroupListTeamView::resuseGroupTeamViewWithOrigin(ui::Point(0, 0))->removeFromSuperview();
    ASSERT_FALSE(ZOPFBIGroupListTeamView::S_GroupTeamViews().empty());
    core::ApplicationLifecycle::shared().receiveMemoryWarning();
    EXPECT_EQ(net::ImageCache::shared().memoryBytes(), 0u);
    EXPECT_TRUE(ZOPFBIGroupListTeamView::S_GroupTeamViews().empty());
}

TEST_F(AppDelegateTest, TheIntroShowsOncePerBuildAndItsLastPageEnters) {
    storePoint(1);
    // With the mark of the shown build gone, the intro comes before the first screen, even though
    // a community is stored.
    core::UserDefaults::standard().remove(ui::IntroPager::kShownVersionKey);
    launch();
    auto* pager = dynamic_cast<ui::IntroPager*>(root().get());
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->numberOfPages(), 3u);
    EXPECT_EQ(delegate->tabBarController(), nullptr);
    // The resident pages to the last picture and taps it.
    auto* scroll = host::TestDriver::find<ui::ScrollView>(*pager->view());
    ASSERT_NE(scroll, nullptr);
    // Pages count from 0, so an offset of two widths is the third and last picture; at a width of
    // 375 that is 750.
    scroll->setContentOffset({scroll->bounds().width() * 2, 0});
    ASSERT_EQ(pager->currentPage(), 2);
    ASSERT_TRUE(host::TestDriver::tapAt(*delegate->window(), {187, 333}));
    host::TestDriver::advance(1.0);
    ASSERT_NE(tabs(), nullptr);
    waitForCall("zop.c.ad");
}

TEST_F(AppDelegateTest, TheIntroIsReadByItsTextsAndItsWayOnIsAButton) {
    storePoint(1);
    core::UserDefaults::standard().remove(ui::IntroPager::kShownVersionKey);
    launch();
    auto* pager = dynamic_cast<ui::IntroPager*>(root().get());
    ASSERT_NE(pager, nullptr);
    auto* scroll = host::TestDriver::find<ui::ScrollView>(*pager->view());
    ASSERT_NE(scroll, nullptr);
    std::vector<std::string> read;
    // Only the image views among the subviews are pages. Their labels are gathered in subview
    // order, which must be the order of introPageTexts.
    for (const auto& page : scroll->subviews()) {
        if (dynamic_cast<ui::ImageView*>(page.get()) != nullptr)
            read.push_back(ui::accessibilityLabel(*page));
    }
    EXPECT_EQ(read, AppDelegate::introPageTexts());
    auto buttons = host::TestDriver::findAll(*pager->view(), [](ui::View& v) {
        return ui::accessibilityLabel(v) == AppDelegate::kIntroEnterTitle;
    });
    ASSERT_EQ(buttons.size(), 1u);
    // On the last page the button goes on.
    scroll->setContentOffset({scroll->bounds().width() * 2, 0});
    ASSERT_TRUE(host::TestDriver::tap(*buttons[0]));
    host::TestDriver::advance(1.0);
    EXPECT_NE(tabs(), nullptr);
}

TEST_F(AppDelegateTest, ASecondStartOfTheSameBuildShowsNoIntroEvenWhenTheFirstWasQuitDuringIt) {
    storePoint(1);
    core::UserDefaults::standard().remove(ui::IntroPager::kShownVersionKey);
    launch();
    ASSERT_NE(dynamic_cast<ui::IntroPager*>(root().get()), nullptr);
    // Quit while the intro shows, start again.
    core::ApplicationLifecycle::shared().resetForTesting();
    // Dropping the delegate stands for the end of the program, while the stored defaults live on.
    // The tabs after the second launch show that the build is marked when the intro appears, not
    // when it is finished.
    delegate.reset();
    launch();
    EXPECT_NE(tabs(), nullptr);
}

}  // namespace
