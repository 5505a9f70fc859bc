/*
 * Runs the root screen of the flash-sale shop against a staged server that records requests and
 * answers them when a test says so. Opening the screen asks for the top categories; the answer
 * builds the segment bar and one page per category, and the pages then ask for their own goods.
 * The tests follow this path and check that the segment, the current index and the scroll offset
 * agree, whether a page is chosen by drag, tap or opening id. Others cover the navigation bar, the
 * screens opened through the root, the cart, and which events cause a new request. Requests,
 * opened screens and routed links are all read from the shared stage.
 */
#include "app/FlashSale/ZOPFBITeamsViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlashSale/ZOPVuzSubCategoryViewController.h"
#include "app/FlashSale/ZOPVuzSubjectViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPBanner.h"
#include "app/Model/ZOPCategory.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/NotificationCenter.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/HttpTask.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/views/Window.h"
#include "tests/app/FlashSale/support/FlashSaleStage.h"

namespace {

using flashsaletest::categoryJson;
using flashsaletest::shopJson;
using flashsaletest::teamJson;
using Json = nlohmann::json;
using Events = std::vector<std::pair<std::string, std::string>>;

// Names under which the staged server records requests. The first is asked by the root, the second
// once by each page.
constexpr const char* kCategories = "zop.c.getVuzTopCategories";
constexpr const char* kTop = "zop.g.getTopCategoryTeam";
// Width of one page, so page 2 is in place at a horizontal offset of 750.
constexpr double kW = 375.0;

// The ids 10, 11 and 12 become pages 0, 1 and 2. The partner is the shop whose id the cart screen
// is later opened with.
Json categoriesAnswer() {
    return {
        {"system", 0},
        {"categories", {categoryJson(10, "水果"), categoryJson(11, "蔬菜"), categoryJson(12, "肉禽蛋奶")}},
        {"partner", shopJson()}};
}

class ShopRootTest : public ::testing::Test {
  protected:
    // Ids and preview are set before the push, because the categories request has already been
    // recorded when push returns. It stays unanswered, so a test can let it succeed or fail.
    std::shared_ptr<ZOPFBITeamsViewController> open(std::int64_t categoryId = 0,
                                                    std::int64_t subCategoryId = 0) {
        root = std::make_shared<ZOPFBITeamsViewController>();
        root->setCategory_id(categoryId);
        root->setSubCategory_id(subCategoryId);
        root->setPreview(1);
        return s.stage.push(root);
    }
    std::shared_ptr<ZOPFBITeamsViewController> loaded(std::int64_t categoryId = 0,
                                                      std::int64_t subCategoryId = 0) {
        open(categoryId, subCategoryId);
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(s.answer(kCategories, categoriesAnswer()));
        s.stage.advance(1.0);
        return root;
    }
    // One flag per page in page order. The tests expect it to be true for the current page alone,
    // so that a tap on the status bar has one scroll view to act on.
    std::vector<bool> scrollsToTop() const {
        std::vector<bool> flags;
        for (const auto& page : root->vcs()) flags.push_back(page->collectionView().scrollsToTop());
        return flags;
    }
    // Drops the labels, so the tests compare only which events were counted and in what order.
    static std::vector<std::string> eventNames() {
        std::vector<std::string> names;
        for (const auto& [name, label] : flashsaletest::FlashSaleStage::events()) names.push_back(name);
        return names;
    }

    flashsaletest::FlashSaleStage s;
    // Replaced whenever open runs, so it refers to the screen pushed last.
    std::shared_ptr<ZOPFBITeamsViewController> root;
};

TEST_F(ShopRootTest, TheAskedTopCategoryIsShownOnceWithItsSubCategoryHandedOver) {
    // The first two fields are the ids asked for at opening, the rest what must come of them. For
    // 12 and 122, category 12 is the third one, so index 2 is selected, the offset is 750, and
    // page 2 alone receives 122.
    struct Case {
        std::int64_t categoryId, subCategoryId;
        std::int64_t index;
        std::vector<std::int64_t> pageCategoryIds;
        std::int64_t leftSubCategoryId;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, {0, 0, 0}, 0},
        {12, 122, 2, {0, 0, 122}, 0},
        {11, 0, 1, {0, 0, 0}, 0},
        {99, 122, 0, {0, 0, 0}, 0},  // none matches: the first page, the sub-category dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.categoryId);
        // Recorded calls pile up across cases. Cleared here, calls[0] is this case's own
        // categories request.
        s.server.calls.clear();
        services::Analytics::shared().resetForTesting();
        loaded(c.categoryId, c.subCategoryId);
        EXPECT_EQ(s.server.calls[0].body, (Json{{"preview", 1}}));
        ASSERT_EQ(root->vcs().size(), 3u);
        std::vector<std::int64_t> handed;
        for (const auto& page : root->vcs()) {
            // A page's category_id holds the sub-category handed over to it, not its top category,
            // so 0 means that none was asked for.
            handed.push_back(page->category_id());
            EXPECT_EQ(page->preview(), 1);
        }
        EXPECT_EQ(handed, c.pageCategoryIds);
        // The root forgets both ids once they have been used, which is what keeps the reload below
        // from applying them again.
        EXPECT_EQ(root->category_id(), 0);
        EXPECT_EQ(root->subCategory_id(), c.leftSubCategoryId);
        EXPECT_EQ(root->segment()->zk_selectedItemIndex(), c.index);
        EXPECT_EQ(root->currentIndex(), c.index);
        EXPECT_DOUBLE_EQ(root->mainView().contentOffset().x, kW * static_cast<double>(c.index));
        // Opening counts one category event, also when the selected page is not the first.
        EXPECT_EQ(eventNames(), (std::vector<std::string>{"KUMFBITabBar", "KUMFBICategoryNav"}));

        // A city change reloads, and the ids asked for at opening are not applied again.
        core::NotificationCenter::defaultCenter().post(ZOPSettings::kCityChangeNotify);
        ASSERT_TRUE(s.answer(kCategories, categoriesAnswer()));
        s.stage.advance(1.0);
        // After the reload the first page is selected, even in the cases that opened on page 1 or
        // 2.
        EXPECT_EQ(root->segment()->zk_selectedItemIndex(), 0);
        for (const auto& page : root->vcs()) EXPECT_EQ(page->category_id(), 0);
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(ShopRootTest, DraggingPastHalfAPageSwitchesSilentlyAndATapCountsAndAnimates) {
    loaded();
    // Opening has already counted events, so they are cleared to let the check after the drag
    // speak for the drag alone.
    services::Analytics::shared().resetForTesting();
    // The finger moves 210 to the left, more than half of the 375 wide page (187.5), so paging
    // settles on page 1 instead of falling back.
    host::TestDriver::drag(s.stage.window(), ui::Point(300, 400), ui::Point(90, 400), 10, 0.3);
    s.stage.advance(1.0);
    EXPECT_EQ(root->segment()->zk_selectedItemIndex(), 1);
    EXPECT_EQ(root->currentIndex(), 1);
    EXPECT_EQ(scrollsToTop(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(eventNames().empty());

    root->segment()->zk_itemClickByIndex(2, true);
    // A short step catches the animation before its end: the offset must still be below 750. The
    // full second after it lets the scroll finish.
    s.stage.advance(0.05);
    EXPECT_LT(root->mainView().contentOffset().x, 2 * kW);  // on its way
    s.stage.advance(1.0);
    EXPECT_DOUBLE_EQ(root->mainView().contentOffset().x, 2 * kW);
    EXPECT_EQ(scrollsToTop(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(eventNames(), std::vector<std::string>{"KUMFBICategoryNav"});
}

// Pages full of goods: a sideways swipe over the goods turns the page, an upward one scrolls the goods.
TEST_F(ShopRootTest, ASwipeOverAPagesGoodsTurnsThePageAndADragUpScrollsThem) {
    loaded();
    // Goes by index because succeed names the request to answer by its position. Requests for
    // other calls are skipped.
    for (std::size_t i = 0; i < s.server.calls.size(); ++i) {
        if (s.server.calls[i].api != kTop) continue;
        Json subs = Json::array();
        for (int sub = 1; sub <= 3; ++sub) {
            Json goods = Json::array();
            // Six goods for each of three sub-categories, with ids such as 200 to 205 for the
            // second, so no id occurs twice on a page.
            for (int g = 0; g < 6; ++g) goods.push_back(teamJson(sub * 100 + g));
            subs.push_back(categoryJson(100 + sub, "分类" + std::to_string(sub), Json::array(), goods, 2));
        }
        s.server.succeed(
            i, {{"count", 3}, {"topics", Json::array()}, {"category", categoryJson(10, "水果", subs)}});
    }
    s.stage.advance(1.0);
    ui::CollectionView& goods = root->vcs()[0]->collectionView();
    // The drag below needs room: content more than twice the visible height lets the list scroll
    // by 250 without reaching its end.
    ASSERT_GT(goods.contentSize().height, goods.bounds().height() * 2);
    // The driver takes window points, so the middle of the list is converted out of the list's own
    // scrolled coordinates.
    const ui::Point middle = goods.convertPointTo(ui::Point(kW / 2, goods.bounds().height() / 2), nullptr);

    // A vertical drag belongs to the inner list: the goods move and the outer pager must stay at
    // 0.
    host::TestDriver::drag(s.stage.window(), middle, middle + ui::Point(0, -250), 10, 0.3);
    s.stage.advance(2.0);
    EXPECT_GT(goods.contentOffset().y, 100);
    EXPECT_DOUBLE_EQ(root->mainView().contentOffset().x, 0);

    // Moves 240 left and 8 down. The slight slant must still count as sideways, and the distance
    // is again more than half a page.
    host::TestDriver::drag(s.stage.window(), middle + ui::Point(120, 0), middle + ui::Point(-120, 8), 10,
                           0.3);
    s.stage.advance(2.0);
    EXPECT_DOUBLE_EQ(root->mainView().contentOffset().x, kW);
    EXPECT_EQ(root->segment()->zk_selectedItemIndex(), 1);
}

TEST_F(ShopRootTest, UnderAHiddenNavigationBarTheCategoryBarSitsBelowTheStatusBar) {
    loaded();
    EXPECT_FALSE(root->bacStatusView().isHidden());
    auto& navigation = s.stage.navigation();
    navigation.setNavigationBarHidden(true, true);
    s.stage.settle();
    // With the bar hidden the content reaches under the status bar, so the category bar moves down
    // by its height and the pages begin right below it.
    EXPECT_EQ(root->headView().frame().y(), ui::NavigationController::kStatusBarHeight);
    EXPECT_EQ(root->mainView().frame().y(), root->headView().frame().maxY());
    EXPECT_EQ(root->shopCarButton().frame().maxY(), root->mainView().frame().maxY() - 10);

    // Choosing a category brings the navigation bar back, and the category bar returns to the top
    // of the view.
    root->segment()->zk_itemClickByIndex(1, true);
    s.stage.settle();
    EXPECT_FALSE(navigation.isNavigationBarHidden());
    EXPECT_EQ(root->headView().frame().y(), 0);

    // Leaving shows the bar and stops following it.
    navigation.setNavigationBarHidden(true, true);
    s.stage.push(std::make_shared<ui::ViewController>());
    EXPECT_FALSE(navigation.isNavigationBarHidden());
    // The bar is hidden again while another screen is on top. The root has stopped following it,
    // so its category bar must stay at 0.
    navigation.setNavigationBarHidden(true, true);
    EXPECT_EQ(root->headView().frame().y(), 0);
    navigation.setNavigationBarHidden(false, true);
}

TEST_F(ShopRootTest, PagesAndTheirPickerOpenTheirScreensThroughTheRoot) {
    loaded();
    auto& navigation = s.stage.navigation();
    // An item with a link goes to the router, the next one opens the item screen. The two are
    // logged apart, so one entry in each shows that neither item did both.
    root->showTeam(ZOPTeam::sharedFromJSON(teamJson(5, {{"url", "quilvane://vuz?category_id=11"}})));
    root->showTeam(ZOPTeam::sharedFromJSON(teamJson(6)));
    EXPECT_EQ(s.routed, std::vector<std::string>{"quilvane://vuz?category_id=11"});
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].first, "ZOPTeamViewController");
    EXPECT_EQ(s.opened[0].second["fromPage"], "VUZPage");
    EXPECT_EQ(s.opened[0].second["teamId"], 6);
    // Goes back to the root without animation, so the next step starts from the same stack.
    navigation.popToViewController(root.get(), false);

    root->showTopic(ZOPBanner::sharedFromJSON(
        {{"id", 2}, {"title", "今日鲜蔬"}, {"url", "quilvane://fbitopic?topic_id=2"}}));
    EXPECT_EQ(s.routed.back(), "quilvane://fbitopic?topic_id=2");
    root->showTopic(ZOPBanner::sharedFromJSON({{"id", 1}, {"title", "早餐水果"}, {"url", ""}}));
    s.stage.settle();
    // The subject screen is a real controller on the stage and not just a log entry, so the cast
    // checks its type before its fields are read.
    auto* topic = dynamic_cast<ZOPVuzSubjectViewController*>(s.stage.top());
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->topicId(), 1);
    EXPECT_EQ(topic->title(), "早餐水果");
    navigation.popToViewController(root.get(), false);
    s.stage.settle();

    auto top = ZOPCategory::sharedFromJSON(categoryJson(12, "肉禽蛋奶"));
    // The picker may pass a third level or none. With one its id becomes the sub-category id; with
    // null that id is 0, while the category id stays 122.
    struct Choice {
        std::shared_ptr<ZOPCategory> third;
        std::int64_t subCategoryId;
    };
    for (const Choice& c :
         {Choice{ZOPCategory::sharedFromJSON(categoryJson(1223, "酸奶")), 1223}, Choice{nullptr, 0}}) {
        root->selecetCategoryWithTopCategory(top, ZOPCategory::sharedFromJSON(categoryJson(122, "蛋奶")),
                                             c.third);
        s.stage.settle();
        auto* sub = dynamic_cast<ZOPVuzSubCategoryViewController*>(s.stage.top());
        ASSERT_NE(sub, nullptr);
        // Compares pointers: the new screen gets the very same top category object, not an equal
        // one.
        EXPECT_EQ(sub->topCategory(), top);
        EXPECT_EQ(sub->categoryId(), 122);
        EXPECT_EQ(sub->subCategoryId(), c.subCategoryId);
        navigation.popToViewController(root.get(), false);
        s.stage.settle();
    }
}

// The return value tells the caller whether the item was taken. Item 8 has another partner id and
// is refused with a message and an unchanged cart; item 9 keeps the default partner and raises the
// units to 1.
TEST_F(ShopRootTest, ARefusedAddAnswersNoAndLeavesTheCart) {
    loaded();
    auto refused = ZOPTeam::sharedFromJSON(teamJson(8, {{"partner_id", 9}}));
    auto taken = ZOPTeam::sharedFromJSON(teamJson(9));
    auto& button = root->shopCarButton();
    EXPECT_EQ(root->nineViewAddTeam(refused, ui::Point(5, 5), button), false);
    EXPECT_EQ(flashsaletest::FlashSaleStage::units(), 0);
    EXPECT_EQ(s.state.shown, std::vector<std::string>{"message:该商品不支持购物车"});
    EXPECT_EQ(root->nineViewAddTeam(taken, ui::Point(5, 5), button), true);
    EXPECT_EQ(flashsaletest::FlashSaleStage::units(), 1);

    services::Analytics::shared().resetForTesting();
    // Sends the control event straight to the button. The cart then opens for the partner from the
    // categories answer, and the tap is counted once.
    button.sendActionsForControlEvents(ui::TouchUpInside);
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].first, "ZOPShopCarViewController");
    EXPECT_EQ(s.opened[0].second["partner_id"], shopJson()["id"]);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"kUMFBIShoppingCart"});
}

TEST_F(ShopRootTest, AFailedLoadKeepsThePagesAndTheNetworkReloadsOnlyAnEmptyShop) {
    open();
    ASSERT_TRUE(s.fail(kCategories));
    // A failed first load leaves nothing half built: no pages, no segment bar and a hidden status
    // background.
    EXPECT_TRUE(root->vcs().empty());
    EXPECT_EQ(root->segment(), nullptr);
    EXPECT_TRUE(root->bacStatusView().isHidden());

    auto& centre = core::NotificationCenter::defaultCenter();
    centre.post(ZOPSettings::kNetworkChangeReachableNotify);
    // The counts run over the whole test: one request at opening, a second when the network
    // returns to the empty shop.
    ASSERT_EQ(s.server.count(kCategories), 2u);
    ASSERT_TRUE(s.answer(kCategories, categoriesAnswer()));
    ASSERT_EQ(root->vcs().size(), 3u);
    centre.post(ZOPSettings::kNetworkChangeReachableNotify);
    // With pages in place, the same notification asks for nothing.
    EXPECT_EQ(s.server.count(kCategories), 2u);

    centre.post(ZOPSettings::kCityChangeNotify);
    // A city change reloads even when pages are there, unlike the network notification.
    ASSERT_EQ(s.server.count(kCategories), 3u);
    ASSERT_TRUE(s.fail(kCategories));
    // When this reload fails the old pages stay, but the segment bar is taken out of the header,
    // so the two no longer go together.
    EXPECT_EQ(root->vcs().size(), 3u);
    EXPECT_EQ(root->segment(), nullptr);
    EXPECT_TRUE(root->headView().subviews().empty());
    EXPECT_TRUE(root->bacStatusView().isHidden());

    // Coming back to an empty shop loads it again.
    s.stage.push(std::make_shared<ui::ViewController>());
    s.stage.navigation().popViewController(false);
    s.stage.settle();
    // The three old pages do not stop this fourth request, so after the failed reload the shop
    // counts as empty although vcs still holds pages.
    EXPECT_EQ(s.server.count(kCategories), 4u);
}

TEST_F(ShopRootTest, ComingBackRefreshesOnlyPagesWithoutAnAnswer) {
    loaded();
    ASSERT_EQ(s.server.count(kTop), 3u);
    // Answers a single one of the three waiting page requests, the one for category 12, as the ids
    // asked for again below show.
    ASSERT_TRUE(s.answer(
        kTop, {{"count", 1}, {"topics", Json::array()}, {"category", categoryJson(12, "肉禽蛋奶")}}));
    // Marks where the requests caused by coming back begin.
    const std::size_t before = s.server.calls.size();
    s.stage.push(std::make_shared<ui::ViewController>());
    s.stage.navigation().popViewController(false);
    s.stage.settle();
    // Three requests from opening plus two for the pages still without an answer; the answered
    // page does not ask again.
    EXPECT_EQ(s.server.count(kTop), 5u);
    std::vector<std::int64_t> asked;
    for (std::size_t i = before; i < s.server.calls.size(); ++i) {
        if (s.server.calls[i].api == kTop) asked.push_back(s.server.calls[i].body["categoryId"]);
    }
    EXPECT_EQ(asked, (std::vector<std::int64_t>{10, 11}));
}

}  // namespace
