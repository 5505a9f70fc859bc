// The item page's purchase bar: its states, the cart bar, adding to the cart, buying at once and the coupon
// claim, against scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Animation.h"
#include "app/Foundation/Categories/UIView+BadgeView.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/Widgets/LWBadgeView.h"
#include "app/Goods/ZOPTeamBottomView.h"
#include "app/Goods/ZOPTeamHongBaoCell.h"
#include "app/Goods/ZOPTeamViewController.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPTeam.h"
#include "app/Model/ZOPUser.h"
#include "app/Shared/ZOPPlaceOrderScreen.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewTree.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/TeamPageStage.h"

namespace {

// The names of the requests the page sends. The tests use them to pick which request to answer or
// fail, and to count how often each was sent.
constexpr const char* kDetail = "zop.g.detail";
constexpr const char* kCoupon = "zop.m.getPartnerHbInfo";
constexpr const char* kClaim = "zop.m.getPartnerHongbao";

// The order confirmation as the page sees it: it keeps the entry it was handed.
class OrderScreen : public ZOPBaseViewController, public ZOPPlaceOrderScreen {
  public:
    // Keeps the entry alive after the page has handed it over, so that a test can inspect it once
    // the screen is open.
    void setShopCarPartner(std::shared_ptr<ZOPShopCarPartner> handed) override { entry = std::move(handed); }
    std::shared_ptr<ZOPShopCarPartner> entry;
};

class TeamPurchaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZOPScreenRegistry::shared().registerScreen(
            ZOPPlaceOrderScreen::kClassName,
            [](const nlohmann::json&) { return std::make_shared<OrderScreen>(); });
        // No login is shown. The presenter only stores the success callback, and a test plays a
        // finished login by calling it. The lambda captures the fixture, so `TearDown` must clear
        // it before the fixture is gone.
        ZOPSignInGate::setPresenter(
            [this](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
                logins.push_back(std::move(success));
            });
        // Emptied so that a test counts only the flying pictures of its own taps.
        imageVs(s.stage.window()).clear();
        services::Analytics::shared().resetForTesting();
    }
    void TearDown() override {
        // Time runs on first, so that animations and the events they record at their end are over
        // before the shared records are cleared. In the other order a late event would land in the
        // next test.
        s.stage.settle(2.0);
        services::Analytics::shared().resetForTesting();
        ZOPSignInGate::setPresenter({});
        ZOPScreenRegistry::shared().resetForTesting();
    }
    // A page showing the item the answer describes, shop 7 taking goods into the cart.
    std::shared_ptr<ZOPTeamViewController> openItem(const nlohmann::json& extra = nlohmann::json::object(),
                                                    std::int64_t vuz = 0) {
        // The shop's defaults are a minimum of 20, free delivery from 50 and a fee of 5.
        auto answer = goodstest::detailAnswer(9, vuz, extra);
        answer["team"]["partner"]["cartable"] = 1;
        answer["team"]["partner"]["delivery_begin_money"] = "20";
        answer["team"]["partner"]["delivery_end_money"] = "50";
        answer["team"]["partner"]["delivery_fee"] = "5";
        // A key starting with "shop_" sets a field of the shop: the five characters are cut off,
        // so "shop_cartable" becomes "cartable". This comes after the defaults above and so
        // overrides them.
        for (const auto& [key, value] : extra.items()) {
            if (key.rfind("shop_", 0) == 0) answer["team"]["partner"][key.substr(5)] = value;
        }
        auto page = s.open(nullptr, 9);
        // The page has asked for its item by now and has none until this answer is given.
        EXPECT_TRUE(s.answer(kDetail, answer));
        return page;
    }
    // Puts a user straight into the shared settings, without going through the sign-in gate.
    static void signIn(std::int64_t hasPay = 1) {
        ZOPUser user;
        user.id = 5;
        user.has_pay = hasPay;
        ZOPSettings::sharedInstance().setCurrentUser(user);
    }
    static std::int64_t units() { return ZOPSettings::sharedInstance().shopCar()->quantity(); }
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> labels;
        // Labels come back in the order the events were recorded, one for each occurrence, so the
        // size of the result is the number of events.
        for (const auto& record : services::Analytics::shared().records()) {
            if (record.kind == "event" && record.name == name) labels.push_back(record.label);
        }
        return labels;
    }

    goodstest::TeamPageStage s;
    // One entry for each time the page asked for a login, so the size also tells whether it asked
    // at all.
    std::vector<ZOPSignInGate::Success> logins;
};

TEST_F(TeamPurchaseTest, TheCartableRule) {
    struct Case {
        nlohmann::json fields;
        std::int64_t vuz;
        bool cartable;
    };
    // In these cases the item is cartable when its shop is, or when `vuz` is set even though the
    // shop is not. A presale, a tag group or an item for new users only is not cartable; the last
    // case shows that this holds even with both the shop cartable and `vuz` set.
    const std::vector<Case> cases = {
        {nlohmann::json::object(), 0, true}, {{{"shop_cartable", 0}}, 0, false},
        {{{"shop_cartable", 0}}, 1, true},   {{{"presale", 1}}, 0, false},
        {{{"taggroup", 1}}, 0, false},       {{{"new_user_only", 1}}, 1, false},
    };
    for (const auto& c : cases) {
        auto page = openItem(c.fields, c.vuz);
        EXPECT_EQ(page->cartable(), c.cartable) << c.fields << c.vuz;
        // The cart button, the bar's mode and the button's title must all follow the same rule. A
        // change that reaches only one of them would leave, say, a cart button beside a bar that
        // buys at once.
        EXPECT_EQ(page->shopCarButton() != nullptr, c.cartable) << c.fields;
        EXPECT_EQ(page->bottomView()->isCartMode(), c.cartable) << c.fields;
        EXPECT_EQ(page->bottomView()->buyLimtButton().titleForState(ui::Normal),
                  std::optional<std::string>(c.cartable ? "加入购物车" : "立即抢购"));
        // Each case opens a new page, so the old one is taken off the stage first.
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(TeamPurchaseTest, TheSaleStateSetsTheButtonAndTheLabel) {
    residentstate::setPoint(1);
    struct Case {
        nlohmann::json fields;
        bool enabled, selected;
        std::string title;
        bool saving;
    };
    // The times in the cases are set relative to the server's clock, the one the page is compared
    // against, so the result does not depend on when the test runs.
    const std::int64_t now = ZOPResidentState::serverNow();
    // An item that has not begun is selected as well as disabled, while the other closed states
    // are only disabled. The saving is 4.00 on a price of 22.00. With a market price of 22.00 as
    // well, nothing is saved and the label stays empty, as it does for an item that is over, sold
    // out or cannot be delivered.
    const std::vector<Case> cases = {
        {{{"begin_time", now + 600}}, false, true, "即将开始", true},
        {{{"begin_time", now + 600}, {"market_price", "22.00"}}, false, true, "即将开始", false},
        {{{"expire_time", now - 600}}, false, false, "来晚了", false},
        {{{"now_number", 100}}, false, false, "宝贝已售完", false},
        {{{"support_express", 0}, {"vuz", 1}, {"shop_cartable", 0}, {"presale", 1}},
         false,
         false,
         "暂不支持配送",
         false},
        {{{"presale", 1}}, true, false, "立即抢购", true},
    };
    for (const auto& c : cases) {
        // Items bought at once: the label is the saving's.
        auto fields = c.fields;
        fields["shop_cartable"] = 0;
        auto page = openItem(fields);
        auto& button = page->bottomView()->buyLimtButton();
        EXPECT_EQ(button.isEnabled(), c.enabled) << c.fields;
        EXPECT_EQ(button.isSelected(), c.selected) << c.fields;
        // The title is read for the state the button is in now, so it is the one on screen and not
        // merely the normal one.
        EXPECT_EQ(button.titleForState(button.state()), std::optional<std::string>(c.title)) << c.fields;
        const std::string label = page->bottomView()->consumeCoinLabel().text();
        EXPECT_EQ(label, c.saving ? "为您节省4.00元" : "") << c.fields;
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(TeamPurchaseTest, ACartableItemShowsTheCartTextWhateverItsStateUntilItReappears) {
    auto page = openItem({{"begin_time", ZOPResidentState::serverNow() + 600}});
    EXPECT_EQ(page->bottomView()->consumeCoinLabel().text(), "差¥20.00起送\n配送费¥5.00");
    // The first text is the empty cart's, lacking the full 20.00, although the sale has not begun.
    // Appearing again writes the label from the sale state, and the saving takes its place.
    page->viewWillAppear(false);
    EXPECT_EQ(page->bottomView()->consumeCoinLabel().text(), "为您节省4.00元");
}

// The bar's text (what the cart lacks, the fee, the saving) is a fact no button reads: the keyboard stops at
// it too, so that a resident who does not look hears it in its turn.
TEST_F(TeamPurchaseTest, TheBarsTextIsReadInItsTurn) {
    // One cartable item and one bought at once, so that both the cart's text and the saving are
    // covered.
    for (const nlohmann::json& fields : {nlohmann::json::object(), nlohmann::json{{"shop_cartable", 0}}}) {
        SCOPED_TRACE(fields.dump());
        auto page = openItem(fields);
        const auto& bar = *page->bottomView();
        // An empty label would have nothing to read, so the checks below would prove little.
        ASSERT_FALSE(bar.consumeCoinLabel().text().empty());
        EXPECT_TRUE(host::ViewTree::isObject(bar.consumeCoinLabel()));
        const auto chain = host::KeyFocus::chain(s.stage.window());
        // Exactly one stop: 0 would mean the keyboard passes the label by, 2 that it is read twice
        // in a round.
        EXPECT_EQ(std::count(chain.begin(), chain.end(), &bar.consumeCoinLabel()), 1);
        EXPECT_EQ(std::count(chain.begin(), chain.end(), &bar.buyLimtButton()), 1);
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(TeamPurchaseTest, AddingFliesToTheCartButtonAndTheBarFollowsTheCart) {
    auto page = openItem();
    auto& cartButton = *page->shopCarButton();
    EXPECT_FALSE(cartButton.isHidden()) << "shown also with an empty cart";
    // The button's lower edge is 10 above the bottom of the page, and the label starts 10 to the
    // right of the button, leaving it uncovered.
    EXPECT_EQ(cartButton.frame().y() + cartButton.frame().height(), page->view()->bounds().height() - 10);
    EXPECT_EQ(page->bottomView()->consumeCoinLabel().frame().x(),
              cartButton.frame().x() + cartButton.frame().width() + 10);

    // Taking the announcements also empties the list, so the next call returns only what the tap
    // caused.
    ui::detail::takeAnnouncements();
    s.tapButton(page->bottomView()->buyLimtButton());
    EXPECT_EQ(units(), 1);
    // The button tells no count: a screen reader hears the cart's, the focus staying on it.
    EXPECT_EQ(ui::detail::takeAnnouncements(), std::vector<std::string>{"购物车 1"});
    ASSERT_EQ(imageVs(s.stage.window()).size(), 1u);
    // Right after the tap the picture's centre is already the point the flight ends at: (47, 8) in
    // the button's own coordinates, converted for comparison.
    EXPECT_EQ(imageVs(s.stage.window())[0]->center(), cartButton.convertPointTo(ui::Point(47, 8), nullptr));
    s.stage.advance(0.1);
    // The bar follows the cart without waiting for the flight: 50.00 - 22.00 leaves 28.00. The
    // event is not yet recorded at this moment.
    EXPECT_EQ(page->bottomView()->consumeCoinLabel().text(), "差¥28.00免配送费\n配送费¥5.00");
    EXPECT_TRUE(events("kUMDetailAddToCart").empty());
    // At 0.7 seconds in all, the event has been recorded and the badge is still being animated,
    // hence its transform. A longer step here could let the animation finish and fail the last
    // check.
    s.stage.advance(0.6);
    EXPECT_EQ(events("kUMDetailAddToCart"), std::vector<std::string>{"21"});
    ASSERT_NE(badgeView(cartButton), nullptr);
    EXPECT_FALSE(badgeView(cartButton)->transform().isIdentity());

    // Another shop's line leaves the bar alone; a dropped cart does not.
    auto other = goodstest::team({{"id", 300}, {"partner_id", 8}});
    ZOPSettings::sharedInstance().shopCar()->addTeam(other, goodstest::shop(8));
    // A mark the bar would never write itself. If it is still there after settling, the bar did
    // not refresh for shop 8; once the cart is dropped, the bar overwrites it with the empty
    // cart's text.
    page->bottomView()->consumeCoinLabel().setText("—");
    s.stage.settle();
    EXPECT_EQ(page->bottomView()->consumeCoinLabel().text(), "—");
    ZOPSettings::sharedInstance().shopCar()->dropShopCar();
    s.stage.settle();
    EXPECT_EQ(page->bottomView()->consumeCoinLabel().text(), "差¥20.00起送\n配送费¥5.00");
}

TEST_F(TeamPurchaseTest, ARefusedUnitChangesNothing) {
    // With a limit of one unit, the first tap takes all there is and the second must be refused.
    auto page = openItem({{"max_number", 1}, {"now_number", 0}});
    s.tapButton(page->bottomView()->buyLimtButton());
    s.stage.advance(1.0);
    // Clears the announcement of the first, successful tap, so that the empty list below speaks
    // for the refused one alone.
    ui::detail::takeAnnouncements();
    s.tapButton(page->bottomView()->buyLimtButton());
    EXPECT_EQ(s.state.shown, std::vector<std::string>{"message:该商品仅剩1份"});
    EXPECT_EQ(units(), 1);
    EXPECT_EQ(ui::detail::takeAnnouncements(), std::vector<std::string>{}) << "the notice says why";
    // The event of an added unit comes only after a delay, so time must pass before the count can
    // show that the refused tap added none. The one event left is the first tap's.
    s.stage.advance(1.0);
    EXPECT_EQ(events("kUMDetailAddToCart").size(), 1u);
}

TEST_F(TeamPurchaseTest, BuyingNowSignsInChecksTheRegionAndOrdersOneUnitOutsideTheCart) {
    // A presale item cannot go into the cart, so the button buys at once.
    auto page = openItem({{"presale", 1}});
    s.tapButton(page->bottomView()->buyLimtButton());
    EXPECT_EQ(events("kUMTeamBuy").size(), 1u);
    ASSERT_EQ(logins.size(), 1u);
    // The purchase waits: the event is recorded at the tap, but no order opens until the stored
    // callback is run.
    EXPECT_EQ(s.stage.top(), page.get());
    // The user must be in the settings before the callback runs, as the purchase goes on from
    // there with a signed-in resident.
    signIn();
    logins[0](1);
    s.stage.settle();
    auto* order = dynamic_cast<OrderScreen*>(s.stage.top());
    ASSERT_NE(order, nullptr);
    ASSERT_NE(order->entry, nullptr);
    // The order gets an entry made for this purchase alone, with one unit of item 9 from shop 7.
    // It is not part of the real cart, whose count stays 0.
    EXPECT_FALSE(order->entry->isRealShopCar());
    ASSERT_EQ(order->entry->shopCarTeams().size(), 1u);
    EXPECT_EQ(order->entry->shopCarTeams().at(9)->quantity(), 1);
    EXPECT_EQ(order->entry->partner()->id, 7);
    EXPECT_EQ(units(), 0);
    s.stage.navigation().popViewController(false);
    s.stage.settle();

    // A flash-sale item of another city's shop: refused after the login.
    residentstate::setCity(2, "宁波");
    auto vuzPage = openItem({{"presale", 1}, {"partner_id", 1}}, 1);
    s.tapButton(vuzPage->bottomView()->buyLimtButton());
    EXPECT_EQ(qvtest::ScreenStage::hudText(*vuzPage), "该商品不支持宁波地区购买");
    EXPECT_EQ(s.stage.top(), vuzPage.get());
}

TEST_F(TeamPurchaseTest, TheCartButtonOpensTheCartWithThisShopFirst) {
    auto page = openItem();
    s.tapButton(*page->shopCarButton());
    auto* cart = dynamic_cast<ZOPStandInViewController*>(s.stage.top());
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->className(), "ZOPShopCarViewController");
    EXPECT_EQ(cart->properties(), (nlohmann::json{{"partner_id", 7}}));
    EXPECT_EQ(events("kUMDetailShoppingCart"), std::vector<std::string>{"21"});
}

// Deriving reuses the set-up and the helpers. The purchase tests are not run again, since gtest
// ties each test to the fixture it names.
class CouponClaimTest : public TeamPurchaseTest {
  protected:
    std::shared_ptr<ZOPTeamViewController> openWithCoupon(std::int64_t obtained = 0) {
        auto page = openItem();
        // The coupon is asked for separately from the item, so it takes a second answer after the
        // one in `openItem`.
        EXPECT_TRUE(s.answer(kCoupon, {{"id", 3},
                                       {"amount", "5.00"},
                                       {"threshold", 30},
                                       {"title", "店铺红包"},
                                       {"obtained", obtained}}));
        return page;
    }
    void tapCoupon(ZOPTeamViewController& page) {
        // The selection handler is called directly on the coupon row, and the short settle lets
        // the loading notice appear before a test reads it.
        page.didSelectRow(page.tableView(), ui::IndexPath{0, 1});
        s.stage.settle(0.1);
    }
};

TEST_F(CouponClaimTest, SignedOutTheOfferIsAskedForAgainWithoutAClaim) {
    auto page = openWithCoupon();
    tapCoupon(*page);
    ASSERT_EQ(logins.size(), 1u);
    signIn();
    logins[0](1);
    s.stage.settle();
    // One request from opening the page and one after the login. The login does not carry the
    // claim through; that takes another tap.
    EXPECT_EQ(s.count(kCoupon), 2u);
    EXPECT_EQ(s.count(kClaim), 0u);
}

TEST_F(CouponClaimTest, AClaimMarksTheCouponObtainedAndAFailureLeavesIt) {
    signIn();
    auto page = openWithCoupon();
    tapCoupon(*page);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "加载中...");
    ASSERT_EQ(s.count(kClaim), 1u);
    // The claim is the latest request sent, and it names the shop and not the coupon.
    EXPECT_EQ(s.server.calls.back().body["partnerId"], 7);
    // A failed claim leaves the coupon as it was and takes the loading notice down, so the row can
    // be tapped again.
    ASSERT_TRUE(s.failLatest(kClaim));
    EXPECT_EQ(page->hongbao()->obtained, 0);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "");

    tapCoupon(*page);
    // An empty object is enough for success: the page marks the coupon itself and does not read
    // the new state from the answer.
    ASSERT_TRUE(s.answer(kClaim, nlohmann::json::object()));
    EXPECT_EQ(page->hongbao()->obtained, 1);
    EXPECT_TRUE(s.stage.shows("领取成功"));
    auto* row = dynamic_cast<ZOPTeamHongBaoCell*>(page->tableView().cellForRow(ui::IndexPath{0, 1}).get());
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->stateLabel().text().find("已领取"), std::string::npos);
    // The success notice goes away by itself within this time.
    s.stage.advance(2.5);
    EXPECT_FALSE(s.stage.shows("领取成功"));
    // Obtained or not, a tap claims again.
    tapCoupon(*page);
    // Three taps, three claims: the failed one, the successful one and one on a coupon already
    // obtained. The event is recorded for each tap, whatever the outcome.
    EXPECT_EQ(s.count(kClaim), 3u);
    EXPECT_EQ(events("kUMGetHongbaoInDetail").size(), 3u);
}

}  // namespace
