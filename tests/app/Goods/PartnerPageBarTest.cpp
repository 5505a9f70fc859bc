// The shop page's cart bar and button, its coupon ticket and claim, and its contact sheet, against scripted
// answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPSignInGate.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Model/ZOPHongBao.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "app/Model/ZOPUser.h"
#include "app/Shared/ZOPHongBaoView.h"
#include "app/Shared/ZOPShopCarButton.h"
#include "platform/core/Application.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Goods/support/PartnerPageStage.h"

namespace {

using goodstest::PartnerPageStage;
using goodstest::shopAnswer;

// Sign-in, the phone and the event log are replaced or reset here, so a test can see what the page
// asked of them. They are shared by the process, so they are put back after each test.
class PartnerPageBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services::Analytics::shared().resetForTesting();
        core::Application::shared().resetForTesting();
        // Accepts tel URLs, so a call from the contact sheet finds a handler on the host.
        core::Application::shared().registerHandler("tel", [](const core::Url&) { return true; });
        // No sign-in screen appears. The callback is kept, and a test completes the sign-in by
        // calling it when it chooses.
        ZOPSignInGate::setPresenter(
            [this](const std::shared_ptr<ui::NavigationController>&, ZOPSignInGate::Success success) {
                logins.push_back(std::move(success));
            });
    }
    void TearDown() override {
        // Longer than the two seconds a claim's result stays up, so no message is still pending
        // when the next test starts.
        s.stage.settle(2.5);
        // The cart belongs to the shared settings and would carry its items into the next test.
        // The settle after it lets an open page take in the change.
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        s.stage.settle(0.5);
        // The presenter captured this fixture, so it must not stay set after the fixture is gone.
        ZOPSignInGate::setPresenter({});
        core::Application::shared().resetForTesting();
        services::Analytics::shared().resetForTesting();
        // Undoes the narrow screen one of the tests sets.
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // Opens shop 7 and answers only its shelf; the coupon request is left to openWithCoupon. The
    // check is not a fatal one because those cannot stand in a function that returns a value.
    std::shared_ptr<ZOPPartnerViewController> open(const nlohmann::json& answer) {
        auto page = s.openShop(7);
        EXPECT_TRUE(s.answer(PartnerPageStage::kShelf, answer));
        return page;
    }
    // Puts `units` of a 10.00 item of shop `shopId` into the cart.
    void fill(std::int64_t shopId, int units) {
        // Item ids differ by shop, 907 for shop 7 and 908 for shop 8. Each unit is added by its
        // own call, so three units make 30.00. The settle lets the cart's change reach the page.
        auto shop = goodstest::shop(shopId);
        auto item = goodstest::team({{"id", 900 + shopId}, {"partner_id", shopId}, {"team_price", "10.00"}});
        for (int i = 0; i < units; ++i) ZOPSettings::sharedInstance().shopCar()->addTeam(item, shop);
        s.stage.settle(0.2);
    }
    // Only sets the current user. It does not call a waiting sign-in callback, which the test has
    // to do itself.
    static void signIn() {
        ZOPUser user;
        user.id = 5;
        ZOPSettings::sharedInstance().setCurrentUser(user);
    }
    // The shelf is answered before the coupon. With obtained at 0 the ticket offers the claim,
    // with 1 it shows as claimed.
    std::shared_ptr<ZOPPartnerViewController> openWithCoupon(std::int64_t obtained = 0) {
        auto page = open(shopAnswer({2}));
        EXPECT_TRUE(s.answer(PartnerPageStage::kCoupon,
                             {{"id", 3}, {"amount", "5"}, {"threshold", 30}, {"obtained", obtained}}));
        return page;
    }
    // Time moves on by only 0.1 seconds, so the claim's loading message can still be read
    // afterwards.
    void tapTicket(ZOPPartnerViewController& page) {
        ASSERT_TRUE(page.hongbaoView());
        EXPECT_TRUE(host::TestDriver::tap(*page.hongbaoView()));
        s.stage.advance(0.1);
    }
    // Counts the ticket views really present in the header. hongbaoView() gives one view at most
    // and would not reveal an old ticket left behind.
    static std::size_t tickets(const ZOPPartnerViewController& page) {
        return host::TestDriver::findAll<ZOPHongBaoView>(page.bgView()).size();
    }

    PartnerPageStage s;
    // One entry for each time the page asked for a sign-in, in that order.
    std::vector<ZOPSignInGate::Success> logins;
};

TEST_F(PartnerPageBarTest, TheBarAndButtonBelongToACartableShopOnly) {
    for (const int cartable : {1, 0}) {
        auto page = open(shopAnswer({2}, false, {{"cartable", cartable}}));
        const double height = page->view()->bounds().height();
        EXPECT_EQ(page->bottomView().isHidden(), cartable == 0);
        EXPECT_EQ(page->shopCarButton().isHidden(), cartable == 0);
        // The bar takes 49 points from the table; without it the table fills the whole page.
        EXPECT_DOUBLE_EQ(page->tableView().frame().height(), cartable != 0 ? height - 49 : height);
        if (cartable != 0) {
            EXPECT_DOUBLE_EQ(page->bottomView().frame().maxY(), height);
            // The button ends 10 points above the page's lower edge, so it stands out over the
            // bar.
            EXPECT_DOUBLE_EQ(page->shopCarButton().frame().maxY(), height - 10);
            EXPECT_DOUBLE_EQ(page->bottomLabel().frame().x(), 74);
        }
        // The button stays away from a shop that is not cartable, also when the cart changes.
        fill(8, 1);
        EXPECT_EQ(page->shopCarButton().isHidden(), cartable == 0);
        // Emptied before the next page opens, since the cart is shared between pages.
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(PartnerPageBarTest, TheBarTellsWhatIsMissingForDelivery) {
    // Fixed sizes whatever the screen: a narrow one must not change them.
    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    struct Case {
        // The cart amount from which delivery is free, as text like in the answer. An amountSize
        // of 0 marks the case whose label is plain text without styled runs.
        const char* end;
        int units;
        std::string text;
        double amountSize;
    };
    // Units cost 10.00, and an empty cart is 20.00 short of the minimum. Three units pass that but
    // miss free delivery by 50 - 30 = 20.00; five reach it. With "100000" the distance is not
    // mentioned, only the fee. With "0" delivery is free from the start, yet one unit is still
    // 10.00 short of the minimum.
    const std::vector<Case> cases = {
        {"50", 0, "差¥20.00起送\n配送费¥5.00", 16},
        {"50", 3, "差¥20.00免配送费\n配送费¥5.00", 16},
        {"50", 5, "免配送费", 0},
        {"100000", 3, "配送费¥5.00", 16},
        {"0", 1, "差¥10.00起送\n免配送费", 16},
    };
    for (const auto& c : cases) {
        auto page = open(shopAnswer({1}, false, {{"delivery_end_money", c.end}}));
        fill(7, c.units);
        const auto& label = page->bottomLabel();
        // Free delivery uses the label's plain text, and the styled text of an earlier state must
        // be gone.
        if (c.amountSize == 0) {
            EXPECT_FALSE(label.attributedText().has_value()) << c.text;
            EXPECT_EQ(label.text(), c.text);
        } else {
            ASSERT_TRUE(label.attributedText().has_value()) << c.text;
            EXPECT_EQ(label.attributedText()->string(), c.text);
            const auto& runs = label.attributedText()->runs();
            // Fatal, because the second run is read next. The first run holds the leading words in
            // size 14, the second the amount in size 16.
            ASSERT_GE(runs.size(), 2u);
            const auto& amount = runs[c.end == std::string("100000") ? 1 : 1].attributes.font;
            ASSERT_TRUE(amount.has_value());
            EXPECT_EQ(amount->pointSize(), c.amountSize) << c.text;
            EXPECT_EQ(runs[0].attributes.font->pointSize(), 14) << c.text;
        }
        // The next case counts its units from an empty cart.
        ZOPSettings::sharedInstance().shopCar()->dropShopCar();
        s.stage.settle(0.2);
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }
}

TEST_F(PartnerPageBarTest, AnotherShopsChangeLeavesTheBarAndADroppedCartRecomputesIt) {
    auto page = open(shopAnswer({1}, false));
    // One unit of 10.00 halves the 20.00 still missing.
    fill(7, 1);
    EXPECT_EQ(page->bottomLabel().attributedText()->string(), "差¥10.00起送\n配送费¥5.00");
    // A marker that any recalculation would overwrite: if it is still there after the other shop's
    // change, the page ignored that change.
    page->bottomLabel().setText("未动");
    fill(8, 2);
    EXPECT_EQ(page->bottomLabel().text(), "未动");
    ZOPSettings::sharedInstance().shopCar()->dropShopCar();
    s.stage.settle(0.2);
    // Dropping the cart empties it for every shop, so this page must recalculate too and is back
    // at the full 20.00.
    EXPECT_EQ(page->bottomLabel().attributedText()->string(), "差¥20.00起送\n配送费¥5.00");

    // The button opens the cart with this shop first.
    EXPECT_TRUE(host::TestDriver::tap(page->shopCarButton()));
    s.stage.settle(0.5);
    auto* cart = dynamic_cast<ZOPStandInViewController*>(s.stage.top());
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->className(), "ZOPShopCarViewController");
    EXPECT_EQ(cart->properties(), (nlohmann::json{{"partner_id", 7}}));
}

TEST_F(PartnerPageBarTest, OneTicketAtMostAndTheHeaderFollowsIt) {
    auto page = openWithCoupon();
    // The ticket adds 60 points to the plain header's 110, and the space view always closes the
    // header at its lower edge.
    EXPECT_DOUBLE_EQ(page->bgView().frame().height(), 170);
    EXPECT_DOUBLE_EQ(page->spaceView().frame().maxY(), 170);
    EXPECT_DOUBLE_EQ(page->hongbaoView()->frame().y(), 100);
    EXPECT_EQ(tickets(*page), 1u);
    EXPECT_EQ(page->hongbaoView()->stateLB().text(), texts::claimNow);
    // Offered again (a sign-in reloads it): still one ticket, one tap.
    page->loadHongbao();
    ASSERT_TRUE(s.answer(PartnerPageStage::kCoupon, {{"id", 3}, {"amount", "5"}, {"obtained", 1}}));
    EXPECT_EQ(tickets(*page), 1u);
    // A second recognizer on the same ticket would send two claims for one tap.
    EXPECT_EQ(page->hongbaoView()->gestureRecognizers().size(), 1u);
    EXPECT_EQ(page->hongbaoView()->stateLB().text(), texts::claimed);
    EXPECT_DOUBLE_EQ(page->tableView().tableHeaderView()->frame().height(), 170);
    // No coupon any more: no ticket, the plain header.
    page->loadHongbao();
    ASSERT_TRUE(s.answer(PartnerPageStage::kCoupon, nullptr));
    EXPECT_EQ(tickets(*page), 0u);
    EXPECT_EQ(page->hongbaoView(), nullptr);
    EXPECT_DOUBLE_EQ(page->bgView().frame().height(), 110);
    EXPECT_DOUBLE_EQ(page->spaceView().frame().maxY(), 110);
    // The table takes in a header's new height only when it is told to, so the first section's
    // position is checked as well as the view's own frame.
    EXPECT_DOUBLE_EQ(page->tableView().rectForHeader(0).y(), 110);
}

TEST_F(PartnerPageBarTest, ASignedOutTapSignsInAndReloadsTheOfferWithoutClaiming) {
    auto page = openWithCoupon();
    tapTicket(*page);
    // Signed out, the tap asks for a sign-in and sends no claim.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(s.count(PartnerPageStage::kClaim), 0u);
    // The user is set before the callback runs, so the reload it starts already belongs to someone
    // signed in.
    signIn();
    logins.front()(1);
    s.stage.settle(0.2);
    // One request came from opening the page and one from the sign-in. The claim is not made up
    // for: it takes another tap.
    EXPECT_EQ(s.count(PartnerPageStage::kCoupon), 2u);
    EXPECT_EQ(s.count(PartnerPageStage::kClaim), 0u);
    ASSERT_TRUE(s.answer(PartnerPageStage::kCoupon, {{"id", 3}, {"amount", "5"}, {"obtained", 0}}));
    tapTicket(*page);
    EXPECT_EQ(s.count(PartnerPageStage::kClaim), 1u);
    // The claim names the shop, 7, and not the coupon's own id, 3.
    EXPECT_EQ(s.server.calls.back().body, (nlohmann::json{{"partnerId", 7}}));
}

TEST_F(PartnerPageBarTest, AClaimShowsItsResultForTwoSeconds) {
    // Signed in before the page opens, so a tap claims at once and no sign-in comes between.
    signIn();
    auto page = openWithCoupon();
    tapTicket(*page);
    // The claim is still unanswered here, so the page shows it as running.
    EXPECT_EQ(qvtest::ScreenStage::hudText(*page), "加载中...");
    ASSERT_TRUE(s.failLatest(PartnerPageStage::kClaim));
    EXPECT_TRUE(s.stage.shows("领取失败"));
    // A failed claim leaves the coupon as it was, and the ticket can be tapped again.
    EXPECT_EQ(page->hongbao()->obtained, 0);
    EXPECT_EQ(page->hongbaoView()->stateLB().text(), texts::claimNow);
    s.stage.advance(2.5);
    EXPECT_FALSE(s.stage.shows("领取失败"));

    tapTicket(*page);
    // The answer is an empty object, so the page raises obtained from 0 to 1 by itself and does
    // not read it from the server.
    ASSERT_TRUE(s.answer(PartnerPageStage::kClaim, nlohmann::json::object()));
    EXPECT_TRUE(s.stage.shows("领取成功"));
    EXPECT_EQ(page->hongbao()->obtained, 1);
    EXPECT_EQ(page->hongbaoView()->stateLB().text(), texts::claimed);
    // 1.5 seconds in, the message must still stand; one more second makes 2.5 and it must be gone.
    // Together the two checks enclose the two seconds.
    s.stage.advance(1.5);
    EXPECT_TRUE(s.stage.shows("领取成功"));
    s.stage.advance(1.0);
    EXPECT_FALSE(s.stage.shows("领取成功"));
    // A claimed coupon can be claimed again: the server decides.
    tapTicket(*page);
    // The failed claim, the successful one and this one each sent a request and logged an event.
    EXPECT_EQ(s.count(PartnerPageStage::kClaim), 3u);
    EXPECT_EQ(PartnerPageStage::events(ZOPPartnerViewController::kClaimEvent).size(), 3u);
}

TEST_F(PartnerPageBarTest, TheContactSheetCallsOnlyACleanNumberAndShowsTheShopOnTheMap) {
    struct Case {
        const char* mobile;
        std::vector<std::string> opened;
    };
    // A number keeps its digits and a leading plus, while dashes, spaces, the semicolon and
    // letters are dropped. Without a single digit, as in the last two cases, no URL is opened.
    const std::vector<Case> cases = {
        {"0571-88776655", {"tel:057188776655"}},
        {"+86 571 8877;rm -rf", {"tel:+865718877"}},
        {"客服电话", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        auto page = open(shopAnswer({1}, false, {{"mobile", c.mobile}}));
        // Opened URLs are recorded for the whole process, so each case starts with an empty
        // record.
        core::Application::shared().clearOpenedURLs();
        EXPECT_TRUE(s.stage.tap(texts::contactShop));
        auto sheets = ui::ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        // The sheet shows the number as the shop wrote it; it is reduced only for the call.
        EXPECT_EQ(sheets[0]->buttonTitleAtIndex(0), c.mobile);
        EXPECT_EQ(sheets[0]->buttonTitleAtIndex(1), texts::shopAddress);
        EXPECT_TRUE(sheets[0]->pressButtonAtIndex(0));
        s.stage.settle(0.5);
        EXPECT_EQ(core::Application::shared().openedURLs(), c.opened) << c.mobile;
        // The call event is logged only when a URL was really opened, so the counts are 1, 1, 0
        // and 0.
        EXPECT_EQ(PartnerPageStage::events(ZOPPartnerViewController::kCallEvent).size(), c.opened.size());
        services::Analytics::shared().resetForTesting();
        s.stage.navigation().popViewController(false);
        s.stage.settle();
    }

    // Opened anew after the event log was reset, so the two events at the end are expected exactly
    // once.
    auto page = open(shopAnswer({1}, false));
    EXPECT_TRUE(s.stage.tap(texts::contactShop));
    ASSERT_TRUE(ui::ActionSheet::visibleSheets().front()->pressButton(texts::shopAddress));
    s.stage.settle(0.5);
    auto* map = dynamic_cast<ZOPStandInViewController*>(s.stage.top());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->className(), "MapViewController");
    // The whole object is compared, so a missing or additional property fails too. The coordinates
    // are expected as text with eight decimals, not as numbers.
    EXPECT_EQ(map->properties(), (nlohmann::json{{"mapType", 1},
                                                 {"navDic",
                                                  {{"address", "西湖区文二西路嘉绿苑北门"},
                                                   {"city", "杭州市"},
                                                   {"from_map_type", "google"},
                                                   {"google_lat", "30.28455000"},
                                                   {"google_lng", "120.12312000"},
                                                   {"region", "邻里便利店"}}}}));
    // Opening the sheet logs the contact event, choosing the address the approach event.
    EXPECT_EQ(PartnerPageStage::events(ZOPPartnerViewController::kContactEvent).size(), 1u);
    EXPECT_EQ(PartnerPageStage::events(ZOPPartnerViewController::kApproachEvent).size(), 1u);
}

}  // namespace
