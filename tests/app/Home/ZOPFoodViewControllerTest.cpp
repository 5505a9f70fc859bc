/*
 * Tests the food page, which loads a category first and then the shops of one of its groups. Most
 * tests script the server: the page's calls are recorded in order, and the test answers or fails
 * each by its index, which makes late and failed answers easy to stage. Opening a page sends the
 * category request, and its answer builds the banner and switch and triggers the shop request, so
 * tests answer in that order. One test runs the page against a real gateway through the router,
 * and the last one captures its empty and failed states.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/ZOPAppShell.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Home/Public/ZOPHomeScreens.h"
#include "app/Home/ZOPFoodViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPPoi.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/ObjectCache.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using Json = nlohmann::json;

// Ids count up from 21, so three sub-categories are 21, 22 and 23, and position 1 in the switch
// means group 22. A count of 0 leaves the array empty but present.
Json category(std::size_t subCategories, bool banner = true) {
    Json answer = {{"bannerfbis", Json::array()}, {"categories", Json::array()}};
    if (banner) answer["bannerfbis"].push_back({{"pic", ""}, {"url", "quilvane://partner?id=2"}});
    for (std::size_t i = 0; i < subCategories; ++i) {
        answer["categories"].push_back(
            {{"id", 21 + static_cast<int>(i)}, {"name", "小类" + std::to_string(i + 1)}});
    }
    return answer;
}

// Ids run on from firstId, so giving each answer its own start shows later which answer is in the
// list.
Json shops(std::size_t count, std::int64_t firstId = 100) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back({{"id", firstId + static_cast<std::int64_t>(i)},
                        {"title", "小吃店" + std::to_string(i)},
                        {"tohome", "Y"}});
    }
    return list;
}

class ZOPFoodViewControllerTest : public ::testing::Test {
  protected:
    // Everything is set before the push, because opening the page sends the first request with
    // these values. A group of 0 means that none is preselected.
    std::shared_ptr<ZOPFoodViewController> open(std::int64_t group = 0) {
        screen = std::make_shared<ZOPFoodViewController>();
        screen->setTitle("邻家美食");
        screen->setCategory_id(2);
        screen->setCurrentGroupId(group);
        return stage.push(screen);
    }
    // The calls of one server method, in order.
    std::vector<std::size_t> callsOf(const std::string& method) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < api.calls.size(); ++i) {
            if (api.calls[i].api == method) found.push_back(i);
        }
        return found;
    }
    void answerLast(const std::string& method, const Json& data) {
        // Answers the latest call of the method. A failed assertion here only leaves this helper;
        // the calling test carries on.
        const auto calls = callsOf(method);
        ASSERT_FALSE(calls.empty()) << method;
        api.succeed(calls.back(), data);
        stage.settle();
    }
    // Needs at least one shop request to have been made, since it takes the last element of the
    // list.
    Json lastShopBody() const { return api.calls[callsOf("zop.p.getPartners").back()].body; }

    qvtest::Resident resident;
    qvtest::ScreenStage stage;
    apptest::ScriptedAPIManager api;
    std::shared_ptr<ZOPFoodViewController> screen;
};

TEST_F(ZOPFoodViewControllerTest, TheGroupAskedForFirst) {
    struct Case {
        const char* name;
        std::int64_t preselected;
        std::size_t subCategories;
        std::int64_t group;
        std::size_t segment;
    };
    // Group 23 is third among 21 to 23, so the switch stands at 2. Group 99 is not among them: it
    // is still requested, but the switch stays at 0. Without sub-categories the category's own id,
    // 2, serves as the group.
    const Case cases[] = {
        {"no group_id: the first", 0, 3, 21, 0},
        {"no sub-categories: group 2", 0, 0, 2, 0},
        {"preselected and present", 23, 3, 23, 2},
        {"preselected and missing", 99, 3, 99, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave their calls behind; clearing them makes index 0 and the count of one
        // refer to this case.
        api.calls.clear();
        open(c.preselected);
        // Only the category is requested at first, since the shops depend on the group that its
        // answer settles.
        EXPECT_EQ(api.apis(), std::vector<std::string>{"zop.c.fdcategories"});
        EXPECT_EQ(api.calls[0].body["categoryId"], 2);
        answerLast("zop.c.fdcategories", category(c.subCategories));
        // The banner and the switch lie below the house bar, not under it.
        EXPECT_DOUBLE_EQ(screen->headView().convertPointTo(ui::Point(), nullptr).y,
                         stage.navigation().navigationBar().frame().maxY());
        ASSERT_EQ(callsOf("zop.p.getPartners").size(), 1u) << "one shop request";
        EXPECT_EQ(screen->currentGroupId(), c.group);
        if (c.subCategories > 0) {
            ASSERT_NE(screen->segment(), nullptr);
            EXPECT_EQ(screen->segment()->switcher().selectedIndex(), c.segment);
        } else {
            EXPECT_EQ(screen->segment(), nullptr);
        }
        const Json body = lastShopBody();
        EXPECT_EQ(body["sort"], 2);
        EXPECT_EQ(body["offset"], 0);
        EXPECT_EQ(body["periphery"], 0);
        EXPECT_EQ(body["groupId"], c.group);
        // These keys must be absent altogether, not merely empty or zero.
        EXPECT_FALSE(body.contains("tohome"));
        EXPECT_FALSE(body.contains("limit"));
        // Each case pushes a new page, so the old one is taken off the stack first.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST(ZOPFoodSwitchTest, TheSwitchScrollsToCentreASegmentInsideItsContent) {
    const double w = 375;
    const double unit = 107;
    // Four segments are 428 wide, more than the 375 on show, and still stay at 0.
    EXPECT_DOUBLE_EQ(ZOPFoodViewController::switchOffsetFor(3, 4, unit, 4 * unit, w), 0)
        << "four never scroll";
    // Centring the last segment would need 5.5 * 107 - 187.5 = 401, but the content ends at 642 -
    // 375 = 267, which is the limit.
    EXPECT_DOUBLE_EQ(ZOPFoodViewController::switchOffsetFor(5, 6, unit, 6 * unit, w), 6 * unit - w);
    // Centring the first would give 53.5 - 187.5 = -134, so the offset is held at 0.
    EXPECT_DOUBLE_EQ(ZOPFoodViewController::switchOffsetFor(0, 6, unit, 6 * unit, w), 0);
    // Here nothing limits the result: 267.5 - 187.5 = 80.
    EXPECT_DOUBLE_EQ(ZOPFoodViewController::switchOffsetFor(2, 6, unit, 6 * unit, w), 2.5 * unit - w / 2);
}

TEST_F(ZOPFoodViewControllerTest, PagingEndsOnAShortPage) {
    open();
    answerLast("zop.c.fdcategories", category(2));
    answerLast("zop.p.getPartners", shops(5));
    EXPECT_EQ(screen->datasource().size(), 5u);
    // Five shops do not end paging, while four do further down, so the border lies between them.
    EXPECT_NE(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    screen->loadData(screen->page());
    // The offset is the page number times ten, not the number of shops received, which is five so
    // far.
    EXPECT_EQ(lastShopBody()["offset"], 10);
    answerLast("zop.p.getPartners", shops(4, 200));
    // The second page is appended: 5 + 4 = 9.
    EXPECT_EQ(screen->datasource().size(), 9u);
    EXPECT_EQ(screen->refreshFooter().state(), ui::RefreshState::NoMoreData);
    // A pull-down starts again at page 0 and replaces the list.
    screen->loadData(0);
    answerLast("zop.p.getPartners", shops(1, 300));
    ASSERT_EQ(screen->datasource().size(), 1u);
    EXPECT_EQ(screen->datasource()[0]->id, 300);
}

TEST_F(ZOPFoodViewControllerTest, ASegmentTapWhileLoadingShowsOnlyTheNewGroupsShops) {
    open();
    answerLast("zop.c.fdcategories", category(3));
    // The index of the first group's request is kept so that it can be answered after the tap, out
    // of order.
    const auto first = callsOf("zop.p.getPartners");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(screen->isLoading());
    // The loading HUD covers the page, so the press comes as the switch reports it.
    screen->segment()->switcher().forceSelectedIndex(1, false);
    screen->segmentPressed(1);
    const auto calls = callsOf("zop.p.getPartners");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(api.calls[calls[1]].body["groupId"], 22);
    // The earlier group's answer comes late: it is not shown.
    api.succeed(first[0], shops(3, 100));
    stage.settle();
    // The list stays empty until the new group's own answer arrives.
    EXPECT_TRUE(screen->datasource().empty());
    api.succeed(calls[1], shops(2, 500));
    stage.settle();
    ASSERT_EQ(screen->datasource().size(), 2u);
    EXPECT_EQ(screen->datasource()[0]->id, 500);
}

TEST_F(ZOPFoodViewControllerTest, EmptyAndFailedListsSaySo) {
    open();
    answerLast("zop.c.fdcategories", category(2));
    answerLast("zop.p.getPartners", Json::array());
    EXPECT_TRUE(stage.shows(texts::noShops));
    screen->loadData(0);
    api.fail(callsOf("zop.p.getPartners").back());
    stage.settle();
    // A failed load says nothing about whether shops exist, so the text for an empty list has to
    // go.
    EXPECT_FALSE(stage.shows(texts::noShops));
    EXPECT_TRUE(screen->datasource().empty());
}

TEST_F(ZOPFoodViewControllerTest, WithoutBannersTheSwitchIsAtTheTopAndAFailedCategoryIsAskedAgain) {
    open();
    // Call 0 is the category request. With no answer there is no group yet, so no shops are
    // requested either.
    api.fail(0);
    stage.settle();
    EXPECT_TRUE(callsOf("zop.p.getPartners").empty());
    // Without a banner only the height of the switch, 44, is left.
    EXPECT_DOUBLE_EQ(screen->headView().frame().height(), 44);
    // The pull-down asks for the category again together with the shops.
    screen->loadData(0);
    EXPECT_EQ(callsOf("zop.c.fdcategories").size(), 2u);
    // The shops are requested at once, without waiting for the second category answer.
    EXPECT_EQ(callsOf("zop.p.getPartners").size(), 1u);
    answerLast("zop.c.fdcategories", category(2, false));
    ASSERT_NE(screen->segment(), nullptr);
    EXPECT_DOUBLE_EQ(screen->segment()->frame().minY(), 0);
    EXPECT_DOUBLE_EQ(screen->tableView().frame().minY(), 44);
    // The banner view ends at or above the top edge, so it takes no visible space.
    EXPECT_LE(screen->bannerView().frame().maxY(), 0);
}

// --- Against the gateway ---

class StageShell : public residentstate::NetworkShell {
  public:
    // Pages opened by the router are pushed onto this controller, so the stage can find them.
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override {
        return navigation;
    }
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST(ZOPFoodGatewayTest, TheRouterOpensAGroupAndItPagesThrough) {
    qvtest::Resident resident;
    resident.startGateway();
    ZOPPoi point;
    point.poi = "B0FFDEMO2";
    point.name = "嘉绿苑";
    point.community_id = 2;
    point.city_code = "0571";
    ZOPSettings::objectCache().setObject(ZOPSettings::kPoiKey, point.archive());
    registerHomeScreens();
    qvtest::ScreenStage stage;
    StageShell shell;
    shell.navigation = stage.sharedNavigation();
    ZOPAppShell::setDelegate(&shell);

    ZOPUrlHandle::sharedInstance().handelUrlAnimated("quilvane://food?group_id=22", false);
    stage.settle();
    auto* page = dynamic_cast<ZOPFoodViewController*>(stage.top());
    ASSERT_NE(page, nullptr);
    // The link carries no title, so this one comes from the app itself.
    EXPECT_EQ(page->title(), "邻家美食");
    // The first page brings ten shops. The next adds two, making twelve, and such a short page
    // ends paging.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return page->datasource().size() == 10; }));
    ASSERT_NE(page->segment(), nullptr);
    EXPECT_EQ(page->segment()->switcher().selectedIndex(), 1u);
    page->loadData(page->page());
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->datasource().size(), 12u);
    EXPECT_EQ(page->refreshFooter().state(), ui::RefreshState::NoMoreData);
    stage.settle(1);
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_food_page"));
    // The delegate points at a local shell, so it is withdrawn while that object still exists.
    ZOPAppShell::setDelegate(nullptr);
}

TEST(Shots, FoodPage) {
    qvtest::Resident resident;
    apptest::ScriptedAPIManager api;
    qvtest::ScreenStage stage;
    auto screen = std::make_shared<ZOPFoodViewController>();
    screen->setTitle("服务到家");
    screen->setCategory_id(3);
    stage.push(screen);
    // Without banner and sub-categories the page shows neither, and the answer triggers call 1,
    // the shop request.
    api.succeed(0, category(0, false));
    stage.settle();
    api.succeed(1, Json::array());
    stage.settle();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_food_page_empty"));
    screen->loadData(0);
    // The reload's request is the newest call, so it is found from the end of the list.
    api.fail(api.calls.size() - 1);
    stage.settle();
    // Clears any message the failure put over the page, so that the picture shows the page itself.
    stage.clearHud();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), "home_food_page_error"));
}

}  // namespace
