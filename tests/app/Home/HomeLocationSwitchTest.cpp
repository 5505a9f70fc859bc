/*
 * Checks how the home page reacts to a change of place: the sign-in offer at launch, the city
 * check after a location fix, the point picker, the address switch with its cart question, and the
 * tab bar during the drop-down. The server is scripted, so a test decides when and how each call
 * is answered and counts the calls to see whether the page reloaded. The fixture swaps the launch
 * presenter, the map picker and the cart prompt for doubles that record or answer at once. These
 * hooks and the settings are shared by the process, so SetUp prepares them and TearDown puts them
 * back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Home/ZOPHomeTitleView.h"
#include "app/Home/ZOPHomeViewController.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPrompts.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPMapPickerScreen.h"
#include "platform/core/ObjectCache.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;

// An open city without a flash-sale shop, since partner_id is 0; page() overwrites that field for
// its own city.
Json city(std::int64_t id, const std::string& name, const std::string& code) {
    return {{"id", id}, {"name", name}, {"code", code}, {"partner_id", 0}, {"is_open", 1}};
}

// The smallest page: its city (whose flash-sale shop is 9) is all these checks read.
Json page() {
    Json hangzhou = city(1, "杭州", "0571");
    hangzhou["partner_id"] = 9;
    return {{"systemTime", 1800000000}, {"city", hangzhou}};
}

// City code and courier cover are the same for every point made here, so two points differ only in
// id, name and community.
ZOPPoi point(const std::string& id, const std::string& name, std::int64_t community) {
    ZOPPoi poi;
    poi.poi = id;
    poi.name = name;
    poi.community_id = community;
    poi.city_code = "0571";
    poi.is_express = 1;
    return poi;
}

// The map point picker as the home tab sees it; the test plays the resident's pick.
class PickerDouble : public ui::ViewController, public ZOPMapPickerScreen {
  public:
    // The block is kept and not called, so the test chooses the moment of the pick by calling pick
    // itself, even with other screens on top.
    void setPickBlock(PickBlock block) override { pick = std::move(block); }
    PickBlock pick;
    Json properties;
};

// A shell whose tab bar holds the home tab.
class TabShell : public residentstate::NetworkShell {
  public:
    std::shared_ptr<ui::TabBarController> tabBarController() const override { return tabs; }
    // Empty until a test fills it; only the city check needs tabs to choose between.
    std::shared_ptr<ui::TabBarController> tabs = std::make_shared<ui::TabBarController>();
};

// Holds the doubles and the state they write to. The hooks installed in SetUp capture this
// fixture, so TearDown has to remove each of them before the fixture is destroyed.
class HomeLocationSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPAppShell::setDelegate(&shell);
        ZOPHomeViewController::resetLaunchLoginForTesting();
        // Counts the offers instead of presenting a sign-in screen, so nothing covers the home
        // page.
        ZOPSignInGate::setLaunchPresenter(
            [this](const std::shared_ptr<ui::ViewController>&) { ++launchLogins; });
        // Each opening makes a new double and appends it, so the size of pickers is the number of
        // openings. The shared pointers keep a picker usable after it has left the stack.
        ZOPScreenRegistry::shared().registerScreen(ZOPMapPickerScreen::kClassName, [this](const Json& props) {
            auto picker = std::make_shared<PickerDouble>();
            picker->properties = props;
            pickers.push_back(picker);
            return picker;
        });
        // A copy of the whole set of prompts, taken before confirm is replaced, so that TearDown
        // can restore it.
        saved = ZOPShopCarPrompts::current();
        // Answers immediately, without an alert. cartAnswer is read when the question comes, not
        // when the hook is installed, so a test can change it between cases.
        ZOPShopCarPrompts::current().confirm =
            [this](const std::string&, const std::string&, const std::string&, const std::string&,
                   std::function<void(bool)> answer) { answer(cartAnswer); };
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point("B0001", "翠苑一区", 1).archive());
    }
    void TearDown() override {
        // Pending work is finished first, while the doubles it may call are still installed.
        stage.settle();
        for (auto* alert : host::TestDriver::findAll<ui::AlertView>(stage.window()))
            alert->removeFromSuperview();
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        ZOPSettings::sharedInstance().setExpress(std::nullopt);
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        ZOPShopCarPrompts::current() = saved;
        ZOPScreenRegistry::shared().resetForTesting();
        ZOPSignInGate::setLaunchPresenter({});
        DCLocationManager::sharedLocationManager().resetForTesting();
        ZOPAppShell::setDelegate(nullptr);
    }
    // The home alone on its stack, the home tab selected, the page answered.
    void showInFront() {
        // Each call makes a fresh page and replaces the whole stack, so a test can go through
        // several first appearances. The assertion also proves that the new page has asked for its
        // content, since succeedLatest needs a call to answer.
        screen = std::make_shared<ZOPHomeViewController>();
        stage.navigation().setViewControllers({screen}, false);
        stage.settle();
        ASSERT_TRUE(api.succeedLatest("zop.c.home", page()));
        stage.settle();
    }
    void signIn() {
        ZOPSettings::sharedInstance().setCurrentUser(
            ZOPUser::fromJSON({{"id", 1}, {"mobile", "13800000001"}}));
    }
    // A location fix in the city of `code`.
    static void locate(const std::string& code) {
        // The coordinate is the same for every code, so only the city code tells one fix from
        // another. The place is set first and is therefore known when the location changes.
        services::ReGeocode place;
        place.citycode = code;
        place.city = "某市";
        auto& manager = DCLocationManager::sharedLocationManager();
        manager.setRegeocode(place);
        manager.setLocation(services::Coordinate{30.0, 120.0});
    }
    static std::vector<std::shared_ptr<ui::AlertView>> alerts() { return ui::AlertView::visibleAlerts(); }

    TabShell shell;
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPHomeViewController> screen;
    std::vector<std::shared_ptr<PickerDouble>> pickers;
    ZOPShopCarPrompts saved;
    bool cartAnswer = true;
    int launchLogins = 0;
};

TEST_F(HomeLocationSwitchTest, TheSignInIsOfferedOnceAtTheFirstAppearanceWithoutAResident) {
    struct Case {
        const char* what;
        bool signedIn;
        int offers;
    };
    for (const Case& c : {Case{"signed out", false, 1}, Case{"signed in", true, 0}}) {
        SCOPED_TRACE(c.what);
        // The offer is made once per launch, not once per page; the reset makes each case a new
        // launch.
        ZOPHomeViewController::resetLaunchLoginForTesting();
        launchLogins = 0;
        if (c.signedIn) signIn();
        showInFront();
        // Leaving the tab and coming back does not offer it again, nor does a second home page.
        stage.push(std::make_shared<ui::ViewController>());
        stage.navigation().popToRootViewController(false);
        stage.settle();
        // The second page appears without a resident in both cases. After a signed-in start it
        // still offers nothing, because the first appearance has used up the only chance; after a
        // signed-out start the count stays at 1.
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        showInFront();
        EXPECT_EQ(launchLogins, c.offers);
    }
}

TEST_F(HomeLocationSwitchTest, TheCityCheckAsksOnceAndOnlyForARealMismatchInFront) {
    struct Case {
        const char* what;
        std::string located;  // the fix's city code ("" no fix)
        bool pushed;          // another screen on the home stack
        bool otherTab;        // another tab selected
        std::size_t lookups;
    };
    const Case cases[] = {
        {"no fix", "", false, false, 0},
        {"the page's city", "0571", false, false, 0},
        {"another city, home in front", "021", false, false, 1},
        {"another city, a screen pushed", "021", true, false, 0},
        {"another city, another tab", "021", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showInFront();
        // The home page stays on the stage's own stack, so these tabs are only fillers. What
        // counts is the selected index: 0 for the home tab in front, 1 for another.
        shell.tabs->setViewControllers(
            {std::make_shared<ui::ViewController>(), std::make_shared<ui::ViewController>()});
        shell.tabs->setSelectedIndex(c.otherTab ? 1 : 0);
        if (c.pushed) stage.push(std::make_shared<ui::ViewController>());
        // Calls add up over the cases, so each case compares with the number it started from.
        const std::size_t before = api.count("zop.c.getCityByCode");
        if (!c.located.empty()) locate(c.located);
        stage.settle();
        EXPECT_EQ(api.count("zop.c.getCityByCode") - before, c.lookups);
        // The check counts as done only when a lookup was sent. A fix that comes while the home is
        // covered or its tab is not selected leaves it open.
        EXPECT_EQ(screen->hasCheckedCity(), c.lookups == 1);
        // The lookup must be the last call made and must carry only the code of the fix.
        if (c.lookups == 1) EXPECT_EQ(api.calls.back().body, Json({{"code", c.located}}));
        // Equal codes leave the check open: a later fix in another city still asks.
        if (c.located == "0571") {
            locate("021");
            stage.settle();
            EXPECT_EQ(api.count("zop.c.getCityByCode") - before, 1u);
        }
        // Clears the fix, or the next case's page would find it before the tabs and stack are
        // arranged.
        DCLocationManager::sharedLocationManager().resetForTesting();
    }
}

TEST_F(HomeLocationSwitchTest, TheLookupsAnswerDecidesTheOfferAndItIsNeverRepeated) {
    struct Case {
        const char* what;
        bool fails;
        Json answer;
        bool offers;
    };
    const Case cases[] = {
        {"failed", true, Json(), false},
        {"the page's own city", false, city(1, "杭州", "0571"), false},
        {"another city", false, city(3, "上海", "021"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showInFront();
        locate("021");
        stage.settle();
        // Exactly one is right for each case because the calls are cleared at the end of the loop.
        ASSERT_EQ(api.count("zop.c.getCityByCode"), 1u);
        if (c.fails) {
            ASSERT_TRUE(api.failLatest("zop.c.getCityByCode"));
        } else {
            ASSERT_TRUE(api.succeedLatest("zop.c.getCityByCode", c.answer));
        }
        stage.settle();
        // An alert appears only when the answer names a city other than the page's. A failed
        // lookup and the answer "0571" both leave the screen as it is.
        ASSERT_EQ(alerts().size(), c.offers ? 1u : 0u);
        // Later appearances and fixes send nothing more.
        screen->viewWillAppear(false);
        locate("021");
        stage.settle();
        EXPECT_EQ(api.count("zop.c.getCityByCode"), 1u);
        if (c.offers) {
            EXPECT_TRUE(stage.shows("系统定位到您在上海，需要切换至上海吗?"));
            EXPECT_TRUE(alerts()[0]->pressButton("确定"));
            stage.settle();
            // Confirming does two things: the looked-up city becomes the current one, and the
            // picker opens for it so that the resident can choose a point there.
            ASSERT_TRUE(ZOPSettings::sharedInstance().city());
            EXPECT_EQ(ZOPSettings::sharedInstance().city()->code, "021");
            ASSERT_EQ(pickers.size(), 1u);
            EXPECT_EQ(stage.top(), pickers[0].get());
            // The city travels to the picker as an archived property and has to be restored before
            // it can be compared.
            const auto shown = ZOPCity::unarchive(pickers[0]->properties["city"]);
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->name, "上海");
        }
        // Resets the count of lookups for the next case, which builds a new page and expects its
        // own first call.
        api.calls.clear();
        DCLocationManager::sharedLocationManager().resetForTesting();
    }
}

TEST_F(HomeLocationSwitchTest, TheTitleOpensThePickerSignedOutAndThePointSwitchReturnsHome) {
    showInFront();
    ZOPExpress stored;
    // The stored address lies at the current point, so picking that point again changes no place
    // and only drops the address.
    stored.poiInfo = point("B0001", "翠苑一区", 1);
    ZOPSettings::sharedInstance().setExpress(stored);
    // Baseline for the whole test: it must not move when the same point is picked and must rise by
    // one for a new point.
    const std::size_t homeLoads = api.count("zop.c.home");
    host::TestDriver::tap(screen->titleView());
    stage.settle();
    // Without a resident there are no addresses to ask for, so the tap leads straight to the
    // picker.
    EXPECT_EQ(api.count("zop.c.getExpresses"), 0u);
    ASSERT_EQ(pickers.size(), 1u);
    ASSERT_EQ(stage.top(), pickers[0].get());
    stage.push(std::make_shared<ui::ViewController>());  // a search screen above the picker

    // The point already current: the address is forgotten, the page stays, the stack returns home.
    pickers[0]->pick(point("B0001", "翠苑一区", 1));
    stage.settle();
    EXPECT_FALSE(ZOPSettings::sharedInstance().express());
    // Two screens lay above the home, so the pick has to return to the page itself and not just go
    // back one step.
    EXPECT_EQ(stage.top(), screen.get());
    EXPECT_EQ(api.count("zop.c.home"), homeLoads);
    EXPECT_EQ(screen->titleView().titleLabel().text(), "翠苑一区");

    // Another point reloads the page for it.
    host::TestDriver::tap(screen->titleView());
    stage.settle();
    // The second tap made a new picker; the first one stays at index 0, although it has left the
    // stack.
    ASSERT_EQ(pickers.size(), 2u);
    pickers[1]->pick(point("B0002", "嘉绿苑", 2));
    stage.settle();
    // The reload has not been answered at this point, so the title comes from the picked point and
    // not from a new page.
    EXPECT_EQ(screen->titleView().titleLabel().text(), "嘉绿苑");
    EXPECT_EQ(ZOPSettings::sharedInstance().poi()->poi, "B0002");
    EXPECT_EQ(api.count("zop.c.home"), homeLoads + 1);
    EXPECT_EQ(stage.top(), screen.get());
}

TEST_F(HomeLocationSwitchTest, TheAddressSwitchWaitsForTheCartCheck) {
    // A flash-sale line the courier cannot take: choosing a courier point asks first.
    residentstate::setCity(9);
    auto shop = std::make_shared<ZOPPartner>();
    // The same 9 is the shop's id, the item's partner_id and the partner_id of the city in page().
    // They have to agree for the line to belong to the city's flash-sale shop.
    shop->id = 9;
    shop->vuz = 1;
    auto team = std::make_shared<ZOPTeam>();
    team->id = 3;
    team->partner_id = 9;
    team->title = "冰淇淋";
    team->support_express = 0;
    team->max_number = 10;
    // Far beyond the systemTime of 1800000000 that page() reports, so the item is still on sale
    // when the cart is checked.
    team->expire_time = 4102444800;
    auto& cart = *ZOPSettings::sharedInstance().shopCar();
    cart.addTeam(team, shop);
    ASSERT_EQ(cart.quantity(), 1);
    // Signing in before the page appears keeps the launch offer out of this test.
    signIn();
    showInFront();
    ZOPExpress address;
    address.name = "李小明";
    address.poi = "B0002";
    address.poiInfo = point("B0002", "嘉绿苑", 2);
    struct Case {
        bool accepted;
        const char* title;
        const char* poi;
    };
    // The refusal comes first because it must change nothing, which leaves the accepted case the
    // same starting point. Refused: the title stays 翠苑一区, no address is stored and no load is
    // added. Accepted: title and point move to 嘉绿苑, the address is stored and the home is asked
    // for once more.
    for (const Case& c : {Case{false, "翠苑一区", "B0001"}, Case{true, "嘉绿苑", "B0002"}}) {
        SCOPED_TRACE(c.accepted);
        cartAnswer = c.accepted;
        const std::size_t homeLoads = api.count("zop.c.home");
        // Calls the page's handler for a chosen address directly, so no drop-down has to be
        // opened.
        screen->homeLocationViewSelectExpressWithExpress(address);
        stage.settle();
        EXPECT_EQ(screen->titleView().titleLabel().text(), c.title);
        EXPECT_EQ(ZOPSettings::sharedInstance().poi()->poi, c.poi);
        EXPECT_EQ(ZOPSettings::sharedInstance().express().has_value(), c.accepted);
        EXPECT_EQ(api.count("zop.c.home"), homeLoads + (c.accepted ? 1 : 0));
    }
}

}  // namespace

namespace {

TEST_F(HomeLocationSwitchTest, TheTabBarLeavesTheScreenWhileTheDropDownIsOpen) {
    // Only a signed-in resident gets the drop-down; signed out, the same tap opens the picker.
    signIn();
    auto home = std::make_shared<ZOPHomeViewController>();
    auto tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({std::make_shared<ui::NavigationController>(home)});
    // The tab bar controller at the window's root, as in the application.
    ui::Window& window = stage.window();
    // Replaces the stage's usual root, so the home has to sit in a navigation controller of its
    // own inside the tabs.
    ui::WindowRoot::setRootViewController(window, tabs);
    window.layoutIfNeeded();
    ASSERT_TRUE(api.succeedLatest("zop.c.home", page()));
    stage.settle();
    window.layoutIfNeeded();
    const double h = ui::Screen::bounds().height();
    EXPECT_DOUBLE_EQ(tabs->tabBar().frame().maxY(), h);
    ASSERT_TRUE(host::TestDriver::tap(home->titleView()));
    // The drop-down waits for the addresses, and an empty list is enough to open it.
    ASSERT_TRUE(api.succeedLatest("zop.c.getExpresses", Json::array()));
    stage.settle(1);
    window.layoutIfNeeded();
    ASSERT_NE(home->locationView(), nullptr);
    // The top of the bar lies one point below the screen's lower edge, so on a screen 667 high it
    // starts at 668 and no part of it shows.
    EXPECT_DOUBLE_EQ(tabs->tabBar().frame().minY(), h + 1);
    // The title works as a switch: a second tap closes the drop-down and brings the bar back to
    // the bottom edge.
    ASSERT_TRUE(host::TestDriver::tap(home->titleView()));
    stage.settle(1);
    window.layoutIfNeeded();
    EXPECT_EQ(home->locationView(), nullptr);
    EXPECT_DOUBLE_EQ(tabs->tabBar().frame().maxY(), h);
}

}  // namespace
