// The group-buy item page against the stand-in gateway: opened by the router, a group opened through the
// login on the order form, and the page's screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Account/Public/ZOPAccountScreens.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPAppShell.h"
#include "app/Goods/Public/ZOPGoodsScreens.h"
#include "app/Goods/ZOPGroupPlaceOrderViewController.h"
#include "app/Goods/ZOPTeamGroupViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPGroupSetting.h"
#include "app/Model/ZOPTeam.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "gateway/lib/DemoGroups.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/Goods/support/LoginOnStage.h"
#include "tests/app/Goods/support/Pictures.h"
#include "tests/app/Goods/support/Shots.h"
#include "tests/app/Goods/support/TeamPageStage.h"
#include "tests/app/Model/ResidentStateForTesting.h"
#include "tests/support/FaultCapture.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using goodstest::Shots;

// The router pushes on the stage's stack.
class StageShell : public residentstate::NetworkShell {
  public:
    std::shared_ptr<ui::NavigationController> selectedNavigationController() const override {
        return navigation;
    }
    // Has to be set before the shell becomes the delegate, or the router would be handed a null
    // stack.
    std::shared_ptr<ui::NavigationController> navigation;
};

// The stand-in gateway, the goods and account screens registered and the router pushing on a stage.
class GroupOnGateway {
  public:
    // The gateway is started and the screens are registered before the shell becomes the delegate,
    // so by the time a link can be routed there is a screen to build and a server to ask.
    GroupOnGateway() {
        resident.startGateway();
        registerGoodsScreens();
        registerAccountScreens();
        shell.navigation = stage.sharedNavigation();
        ZOPAppShell::setDelegate(&shell);
    }
    // This body runs before the members are destroyed, so the global delegate lets go of `shell`
    // while it still exists. The presenter and the registry are global too and would otherwise
    // carry over into the next test.
    ~GroupOnGateway() {
        goodstest::expectNoRowFaults(faults.faults);
        stage.clearHud();
        ZOPAppShell::setDelegate(nullptr);
        ZOPSignInGate::setPresenter({});
        ZOPScreenRegistry::shared().resetForTesting();
    }
    // The page the router opens for `link`, once its setting has arrived.
    ZOPTeamGroupViewController* open(const std::string& link) {
        // The pointer returned is not owned by the caller: the page lives on the navigation stack,
        // so it must not be used after back(). It is null when another screen is on top, which
        // callers assert.
        ZOPUrlHandle::sharedInstance().handelUrlAnimated(link, false);
        stage.settle(0.5);
        auto* page = dynamic_cast<ZOPTeamGroupViewController*>(stage.top());
        EXPECT_NE(page, nullptr) << link;
        if (page == nullptr) return nullptr;
        // The bottom bar is built only once the setting has arrived, so its presence tells that
        // the answer is in. If it never comes, the expectation fails but the page is still
        // returned.
        EXPECT_TRUE(qvtest::Resident::waitFor([page] { return page->bottomView() != nullptr; })) << link;
        stage.settle(0.5);
        return page;
    }
    // Lets the pictures arrive from the gateway, then shoots the window.
    void shoot(const ZOPTeamGroupViewController& page, const std::string& name) {
        // A page without an item has no pictures to wait for and is shot as it stands.
        if (page.team()) goodstest::waitForPictures(page.team()->topImagesArr);
        stage.settle(0.5);
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window(), name)) << name;
    }
    void back() {
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }

    // The order of the members matters: `faults` is built first and destroyed last, so it spans
    // the life of the others, and `stage` goes before the `shell` that shares its navigation
    // stack.
    testsupport::FaultCapture faults;
    qvtest::Resident resident;
    goodstest::GoodsState state;
    StageShell shell;
    qvtest::ScreenStage stage;
};

// The set-up is a base class here, so each test gets a gateway and stage of its own; the
// screenshot test, whose fixture is Shots, makes one as a local instead.
class GroupBuyGatewayTest : public ::testing::Test, public GroupOnGateway {};

TEST_F(GroupBuyGatewayTest, TheRouteAndTheWebLinkOpenTheSettingsOfTheGateway) {
    struct Case {
        std::string link;
        std::vector<std::string> shown;
        const char* button;
    };
    // The number of people to invite is the group's size less the one who opens it: a group of 3
    // asks for 2 more, a group of 5 for 4. An empty `shown` leaves only the button's title to be
    // checked.
    const std::vector<Case> cases = {
        {"quilvane://groupbuy?id=1",
         {"烟台红富士苹果 5斤装", "3人团", "杭州", "限拼团2次", "支付开团并邀请2人参团，人数不足自动退款"},
         "立即开团"},
        {"https://example.test/group/detail.html?id=6", {"杭州／宁波", "2人团", "限拼团3次"}, "立即开团"},
        {"quilvane://groupbuy?id=5",
         {"到店消费", "5人团", "支付开团并邀请4人参团，人数不足自动退款"},
         "立即开团"},
        {"quilvane://groupbuy?id=2", {"海南香蕉 2斤"}, "即将开团"},
        {"quilvane://groupbuy?id=3", {}, "来晚了"},
        {"quilvane://groupbuy?id=4", {"赣南脐橙 3斤装", "4人团"}, "宝贝已售完"},
    };
    for (const auto& c : cases) {
        auto* page = open(c.link);
        ASSERT_NE(page, nullptr);
        for (const auto& text : c.shown) EXPECT_TRUE(stage.shows(text)) << c.link << ": " << text;
        EXPECT_EQ(page->bottomView()->buyLimtButton().currentTitle(), c.button) << c.link;
        back();
    }
    // Group 5 must leave the limit out altogether, not print it with a zero.
    auto* limitless = open("quilvane://groupbuy?id=5");
    ASSERT_NE(limitless, nullptr);
    EXPECT_FALSE(stage.shows("限拼团0次"));
    back();
    // A link without a usable id asks for nothing.
    ZOPUrlHandle::sharedInstance().handelUrlAnimated("quilvane://groupbuy?id=abc", false);
    // A fixed wait in place of open(), which waits for a bottom bar that never comes on this page.
    stage.settle(1.0);
    auto* idless = dynamic_cast<ZOPTeamGroupViewController*>(stage.top());
    ASSERT_NE(idless, nullptr);
    // The text "abc" ends up as id 0, for which the page loads no setting and so builds no bar.
    EXPECT_EQ(idless->groupId(), 0);
    EXPECT_EQ(idless->groupBuy(), nullptr);
    EXPECT_EQ(idless->bottomView(), nullptr);
}

TEST_F(GroupBuyGatewayTest, AGroupIsOpenedThroughTheLoginOnTheOrderForm) {
    auto* page = open("quilvane://groupbuy?id=1");
    ASSERT_NE(page, nullptr);
    // Drops what was recorded while the page opened, so that the counts below come from the tap
    // and the login alone.
    services::Analytics::shared().resetForTesting();
    ASSERT_TRUE(host::TestDriver::tap(page->bottomView()->buyLimtButton()));
    stage.settle(1.0);
    for (const auto& record : services::Analytics::shared().records())
        EXPECT_NE(record.name, "kUMNeighborCouponOpenApp") << "counted before the login";
    ASSERT_TRUE(goodstest::signInOnPresentedLogin(stage));
    stage.settle(3.0);
    // The form is pushed above the item page, which stays on the stack, so `page` can still be
    // compared here.
    ASSERT_NE(stage.top(), page);
    // The order form, with the setting as loaded.
    auto* form = dynamic_cast<ZOPGroupPlaceOrderViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->groupSetting() && form->groupSetting()->teamInfo);
    EXPECT_EQ(form->groupSetting()->id, 1);
    EXPECT_EQ(form->groupSetting()->teamInfo->title, "烟台红富士苹果 5斤装");
    std::size_t counted = 0;
    for (const auto& record : services::Analytics::shared().records())
        counted += record.name == "kUMNeighborCouponOpenApp" ? 1 : 0;
    // Exactly one: the tap that led to the login and the return from it must not both be counted.
    EXPECT_EQ(counted, 1u);
}

// Joining by its link a group the gateway refuses (none of that id, or one whose time has ended): the
// confirmation, with nothing to confirm, shows the refusal in the rows' place, as the item pages show a
// failed load: no item row, no delivery day, no total and no "确认".
TEST_F(GroupBuyGatewayTest, ARefusedGroupsLinkShowsTheRefusalInPlaceOfTheConfirmation) {
    // Signed in beforehand, so that no login comes between the link and the confirmation.
    ASSERT_TRUE(resident.signIn());
    struct Case {
        const char* what;
        std::string link;
    };
    const std::vector<Case> cases = {
        {"no group of that id", "quilvane://placeorder?id=999"},
        {"a group whose time has ended",
         "quilvane://placeorder?id=" + std::to_string(gw::DemoGroups::expiredGroupId)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZOPUrlHandle::sharedInstance().handelUrlAnimated(c.link, false);
        stage.settle(0.5);
        auto* form = dynamic_cast<ZOPGroupPlaceOrderViewController*>(stage.top());
        ASSERT_NE(form, nullptr);
        // Either outcome ends the wait. If an item were loaded after all, the checks below would
        // fail at once and show why, instead of the wait running out.
        ASSERT_TRUE(qvtest::Resident::waitFor([this, form] {
            return stage.shows(ZOPGroupPlaceOrderViewController::kNoGroupText) || form->team() != nullptr;
        }));
        stage.settle(0.5);
        // The refusal is the table's footer view, so it can show while the table has no sections
        // at all.
        EXPECT_EQ(form->tableView().numberOfSections(), 0);
        auto placeholder =
            std::dynamic_pointer_cast<RQTablePlaceholderView>(form->tableView().tableFooterView());
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->label().text(), ZOPGroupPlaceOrderViewController::kNoGroupText);
        EXPECT_TRUE(stage.shows(ZOPGroupPlaceOrderViewController::kNoGroupText));
        // The button itself is not hidden; the bar that holds it is, hence the look at the
        // superview.
        EXPECT_TRUE(form->bottomButton().superview()->isHidden()) << "the bar with 确认 is shown";
        // Neither an empty total of ¥0.00 nor a price of ¥29.90 may be left on the screen.
        for (const char* gone :
             {"仅限", ZOPGroupPlaceOrderViewController::kTotalTitle, "¥0.00", "¥29.90", "确认"})
            EXPECT_FALSE(stage.shows(gone)) << gone;
        back();
    }

    // A group that stands still opens its confirmation with its item.
    ZOPUrlHandle::sharedInstance().handelUrlAnimated("quilvane://placeorder?id=2", false);
    stage.settle(0.5);
    auto* standing = dynamic_cast<ZOPGroupPlaceOrderViewController*>(stage.top());
    ASSERT_NE(standing, nullptr);
    ASSERT_TRUE(qvtest::Resident::waitFor([standing] { return standing->team() != nullptr; }));
    // The counterpart of the refusal: the footer view is no placeholder, the sections are there
    // and the bar is visible.
    EXPECT_EQ(std::dynamic_pointer_cast<RQTablePlaceholderView>(standing->tableView().tableFooterView()),
              nullptr);
    EXPECT_EQ(standing->tableView().numberOfSections(), 6);
    EXPECT_FALSE(standing->bottomButton().superview()->isHidden());
}

TEST_F(Shots, GoodsGroupBuyPages) {
    // A local, so that its destructor puts the global state back even when an assertion below
    // leaves the test early.
    GroupOnGateway g;
    for (const auto& [id, name] :
         std::vector<std::pair<int, std::string>>{{1, "goods_groupbuy_open"},
                                                  {2, "goods_groupbuy_not_begun"},
                                                  {3, "goods_groupbuy_over"},
                                                  {4, "goods_groupbuy_sold_out"},
                                                  {6, "goods_groupbuy_two_cities"}}) {
        auto* page = g.open("quilvane://groupbuy?id=" + std::to_string(id));
        ASSERT_NE(page, nullptr);
        g.shoot(*page, name);
        if (id == 1) {
            // The scroll handler is called by hand after the offset is set, so that the page has
            // reacted to the new offset before the shot is taken.
            page->tableView().setContentOffset(ui::Point(0, 260));
            page->scrollViewDidScroll(page->tableView());
            g.shoot(*page, "goods_groupbuy_scrolled");
        }
        g.back();
    }
}

TEST_F(Shots, GoodsGroupBuyBeforeTheSetting) {
    goodstest::TeamPageStage s;
    auto page = std::make_shared<ZOPTeamGroupViewController>();
    page->setGroupId(1);
    s.stage.push(page);
    // Only a layout pass and no settling, so the window is shot as it looks before the setting is
    // there.
    s.stage.window().layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(s.stage.window(), "goods_groupbuy_loading"));
}

}  // namespace
