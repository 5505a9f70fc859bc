/*
 * Checks the screen shown after a payment, from its first request to the way home. The screen asks
 * the server for the order by id, and the state in the answer decides title, header, bottom
 * buttons and coupon popup. While the server still reports the order as unpaid, the screen waits
 * and asks again a limited number of times. The fixture's open() pushes the screen and answers at
 * once. Tests that need the time before an answer push it themselves and play the server step by
 * step. Time is moved by the stage or the driver, so rechecks need no real waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPPaySuccessViewController.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controllers/TabBarController.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/Utf16.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenReading.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// One day in seconds, the unit in which the order's times are compared.
constexpr std::int64_t kDay = 24 * 3600;

// The header's text as runs of (text, point size).
std::vector<std::pair<std::string, double>> headerRuns(ZOPPaySuccessViewController& screen) {
    std::vector<std::pair<std::string, double>> runs;
    auto header = screen.tableView().tableHeaderView();
    // A missing header, a missing label and plain text all give an empty list, so a caller that
    // expects no sentence needs just one comparison.
    if (!header) return runs;
    auto* label = host::TestDriver::find<ui::Label>(*header);
    if (!label || !label->attributedText()) return runs;
    const auto& text = *label->attributedText();
    for (const auto& run : text.runs()) {
        // Run ranges count UTF-16 units, but the text is held in a std::string. A Chinese
        // character is one unit there and three bytes in UTF-8, so cutting by bytes would split
        // it. A run without a font is reported as size 0.
        runs.emplace_back(ui::Utf16::substring(text.string(), run.range.location, run.range.length),
                          run.attributes.font ? run.attributes.font->pointSize() : 0);
    }
    return runs;
}

// Searches the whole window, because the popup lies above the screen and not inside its table.
std::size_t popups(ui::Window& window) {
    return host::TestDriver::findAll<ZOPPopWindowsView>(window).size();
}

class PaySuccess : public ::testing::Test {
  protected:
    PaySuccess() { registerOrdersScreens(); }
    ~PaySuccess() override {
        // Popups are attached to the window, so they are cleared while the stage still exists. The
        // settle that follows lets their removal finish.
        for (auto* popup : host::TestDriver::findAll<ZOPPopWindowsView>(stage.window())) popup->clear();
        stage.settle();
    }

    // The result screen of `order`, opened by its registered name and answered by the server.
    std::shared_ptr<ZOPPaySuccessViewController> open(const std::shared_ptr<ZOPOrder>& order) {
        auto made =
            ZOPScreenRegistry::shared().makeScreen("ZOPPaySuccessViewController", {{"orderId", order->id}});
        auto screen = std::dynamic_pointer_cast<ZOPPaySuccessViewController>(made);
        EXPECT_NE(screen, nullptr);
        stage.push(screen);
        // Works only if the push has already sent the request: there must be one waiting to be
        // answered.
        EXPECT_TRUE(server.succeedLatest("zop.O.order", order->toJSON()));
        stage.settle();
        return screen;
    }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
};

TEST_F(PaySuccess, LoadsThePaidOrderAndRefreshesTheResident) {
    auto made = ZOPScreenRegistry::shared().makeScreen("ZOPPaySuccessViewController", {{"orderId", 4242}});
    auto screen = std::dynamic_pointer_cast<ZOPPaySuccessViewController>(made);
    ASSERT_NE(screen, nullptr);
    stage.push(screen);
    // Pushing alone sends two requests: one for the order, marked with payok 1, and one that
    // refreshes the resident. Neither waits for the other, since nothing has been answered yet.
    ASSERT_EQ(server.count("zop.O.order"), 1u);
    EXPECT_EQ(server.calls.front().body["orderId"], 4242);
    EXPECT_EQ(server.calls.front().body["payok"], 1);
    EXPECT_EQ(server.count("zop.u.tokenLogin"), 1u);
    // A failed load: the detail as built, whose "确认收货" still leads home.
    server.failLatest("zop.O.order");
    stage.settle();
    EXPECT_EQ(screen->title(), "订单详情");
    EXPECT_FALSE(screen->foot()->isHidden());
    EXPECT_EQ(screen->foot()->currentTitle(), "确认收货");
    // While the screen is shown, swiping back is turned off. Leaving must turn it on again,
    // because the recognizer belongs to the navigation controller and outlives the screen.
    EXPECT_FALSE(stage.navigation().interactivePopGestureRecognizer().isEnabled());
    // Called directly, with no order loaded, to show that the way home does not depend on the
    // answer.
    screen->footTap();
    stage.settle();
    EXPECT_EQ(stage.top(), stage.root().get());
    EXPECT_TRUE(stage.navigation().interactivePopGestureRecognizer().isEnabled());
}

TEST_F(PaySuccess, TheTitleAndHeaderFollowTheStateAndKind) {
    const double w = ui::Screen::bounds().width();
    const std::string toHomeLine = "\n商户会尽快确认您的订单，请保持电话畅通";
    // One answer from the server and the header it should give. The coin count stands in a run of
    // its own at 15 points between runs of 13.
    struct Case {
        std::string name;
        Shop shop;
        std::string state;
        std::string scorereturn;
        std::vector<std::pair<std::string, double>> runs;  // empty: no header
    };
    // With a coin count of "5" the sentence falls into three runs. Without one, the text before
    // and after the gap has the same look and is expected as a single run. To-home orders add a
    // line about the shop calling, flash sales a delivery date, and orders at the shop neither.
    const std::vector<Case> cases{
        {"coins",
         Shop::ToHome,
         "pay",
         "5",
         {{"购买成功，恭喜您再获得", 13}, {"5", 15}, {"枚金币。" + toHomeLine, 13}}},
        {"no coins", Shop::ToHome, "pay", "", {{"购买成功，恭喜您再获得枚金币。" + toHomeLine, 13}}},
        {"flash sale",
         Shop::FlashSale,
         "pay",
         "12",
         {{"购买成功，恭喜您再获得", 13}, {"12", 15}, {"枚金币。\n您购买的商品11月20日将会送到", 13}}},
        {"at the shop",
         Shop::AtShop,
         "pay",
         "3",
         {{"购买成功，恭喜您再获得", 13}, {"3", 15}, {"枚金币。", 13}}},
        // A shop quick to take the paid order on (or to send it) does not turn the purchase into a failure.
        {"taken on", Shop::ToHome, "delivering", "", {{"购买成功，恭喜您再获得枚金币。" + toHomeLine, 13}}},
        {"sent",
         Shop::FlashSale,
         "delivering2",
         "",
         {{"购买成功，恭喜您再获得枚金币。\n您购买的商品11月20日将会送到", 13}}},
        {"refused by the shop", Shop::ToHome, "refunding", "5", {}},
        {"cancelled", Shop::ToHome, "cancel", "5", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = makeOrder(c.shop, c.state, [&](ZOPOrder& o) {
            o.scorereturn = c.scorereturn;
            // Turns the coupon off, so the popup and the left button stay away and the bottom
            // button gets the full width.
            o.shareHongBao = 0;
            // The flash sale sentence prints this time as a date: five days after the creation
            // time is the 11月20日 expected above.
            o.expire_time = ordertest::kCreated + 5 * kDay;
        });
        auto screen = open(order);
        // The expected runs also tell success from failure: a case with no runs must carry the
        // failure title.
        EXPECT_EQ(screen->title(), c.runs.empty() ? "购买失败" : "购买成功");
        EXPECT_EQ(headerRuns(*screen), c.runs);
        const auto header = screen->tableView().tableHeaderView();
        // A header view exists even for a failed purchase. It just holds no styled sentence, which
        // is why headerRuns alone cannot show whether it is there.
        ASSERT_NE(header, nullptr);
        // A failed purchase offers neither button at the bottom.
        if (c.runs.empty()) {
            EXPECT_TRUE(screen->foot()->isHidden());
            EXPECT_TRUE(screen->leftButton()->isHidden());
        } else {
            auto* label = host::TestDriver::find<ui::Label>(*header);
            // The header is sized from its label plus 20 points, so a longer sentence makes it
            // taller: a label of 40 would give a header of 60.
            EXPECT_DOUBLE_EQ(header->frame().height(), label->frame().height() + 20);
            EXPECT_EQ(screen->foot()->currentTitle(), "回首页抢优惠");
            EXPECT_EQ(screen->foot()->frame().minX(), 0);
            EXPECT_EQ(screen->foot()->frame().width(), w);
            EXPECT_TRUE(screen->leftButton()->isHidden());
        }
        EXPECT_EQ(popups(stage.window()), 0u);
        // Drops this case's screen, so that the next one is the only result screen on the stack.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

// Whatever the result, nothing the page shows lies under its bar, and the keyboard reads all of it: the
// state's sentence, the goods and the money rows.
TEST_F(PaySuccess, EverythingShownIsClearOfTheBarAndReadByKeys) {
    // One state that counts as a success and one that counts as a failure, since the two pages
    // build different headers and bars.
    for (const std::string state : {"pay", "refunding"}) {
        SCOPED_TRACE(state);
        auto order = makeOrder(Shop::ToHome, state, [&](ZOPOrder& o) {
            o.hongbao_amount = "3.00";
            o.shareHongBao = 0;
        });
        auto screen = open(order);
        for (auto* label : host::TestDriver::findAll<ui::Label>(screen->tableView())) {
            // Hidden or empty labels show nothing, so it does not matter whether something covers
            // them.
            if (!host::TestDriver::isVisible(*label) || label->text().empty()) continue;
            EXPECT_EQ(host::ViewGeometry::coveringView(*label), nullptr)
                << label->text() << " lies under a bar";
        }
        // Collects what the keyboard reaches over the whole window. The facts are searched for
        // inside this text, so their order and neighbours do not matter.
        const std::string read = qvtest::readByKeys(stage.window());
        for (const std::string& fact : std::vector<std::string>{"红包抵扣 -¥3.00", "配送费 ￥5.00",
                                                                "实际付款 " + order->priceWithSign()}) {
            EXPECT_NE(read.find(fact), std::string::npos) << fact << " is not read by keys in\n" << read;
        }
        // Only the refund page has this sentence. On the paid page its absence is not checked.
        if (state == "refunding")
            EXPECT_NE(read.find("退款正在处理中，退款将退还到您的支付账户"), std::string::npos) << read;
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

// The provider answers the application before the server heard of the payment: while the server still holds
// the order unpaid, the screen waits under its loading HUD and asks again, and it never says that the
// purchase failed; it shows the order as the server holds it once it stops asking.
TEST_F(PaySuccess, AnOrderTheServerHoldsUnpaidIsAskedForAgainNotFailed) {
    // unpaidAnswers counts the answers that still say "unpay", the one to the first request
    // included.
    struct Case {
        std::string name;
        int unpaidAnswers;  // before the server reports it paid, if it does
        bool paidAtLast;
    };
    // The first request is followed by at most kMaxRechecks more, so there are kMaxRechecks + 1
    // answers at most. For "paid on the last ask" all but the final one are unpaid. For "never
    // paid" all of them are.
    const std::vector<Case> cases{{"paid on the second ask", 1, true},
                                  {"paid on the last ask", ZOPPaySuccessViewController::kMaxRechecks, true},
                                  {"never paid", ZOPPaySuccessViewController::kMaxRechecks + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each answer is a new order object in JSON with the same id, as a server would send it.
        // The coupon is off so that no popup joins in.
        const auto answer = [&](const std::string& state) {
            return makeOrder(Shop::ToHome, state,
                             [](ZOPOrder& o) {
                                 o.id = 4242;
                                 o.shareHongBao = 0;
                             })
                ->toJSON();
        };
        // Not opened through open(), which would answer the first request itself.
        auto screen = std::dynamic_pointer_cast<ZOPPaySuccessViewController>(
            ZOPScreenRegistry::shared().makeScreen("ZOPPaySuccessViewController", {{"orderId", 4242}}));
        ASSERT_NE(screen, nullptr);
        stage.push(screen);
        // Taken after the push, so the first request is already included. After the unpaid answer
        // with index i, the count must be before + i + 1.
        const std::size_t before = server.count("zop.O.order");
        for (int i = 0; i < c.unpaidAnswers; ++i) {
            ASSERT_TRUE(server.succeedLatest("zop.O.order", answer("unpay")));
            stage.advance(0.1);
            EXPECT_NE(screen->title(), ZOPPaySuccessViewController::kFailedTitle);
            // Another request follows unless this was the last unpaid answer of the case that is
            // never paid. There the screen has given up and shows no loading text to check.
            if (i + 1 < c.unpaidAnswers || c.paidAtLast) {
                EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), texts::loading);
                // Lets one recheck interval pass, which should send exactly one new request.
                stage.advance(ZOPPaySuccessViewController::kRecheckSeconds);
                EXPECT_EQ(server.count("zop.O.order"), before + i + 1) << "asked again";
                EXPECT_EQ(server.calls.back().body["payok"], 1);
            }
        }
        if (c.paidAtLast) {
            ASSERT_TRUE(server.succeedLatest("zop.O.order", answer("pay")));
            stage.settle();
            EXPECT_EQ(screen->title(), ZOPPaySuccessViewController::kSucceededTitle);
            EXPECT_EQ(screen->foot()->currentTitle(), ZOPPaySuccessViewController::kHomeTitle);
        } else {
            stage.settle();
            // One less than the answers, because the first request is already in before:
            // kMaxRechecks + 1 answers leave kMaxRechecks additional requests.
            EXPECT_EQ(server.count("zop.O.order"), before + c.unpaidAnswers - 1) << "no more asking";
            // Having given up, the screen shows the plain detail title. It claims neither success
            // nor failure, and the bottom button is hidden.
            EXPECT_EQ(screen->title(), ZOPOrderViewController::kTitle);
            EXPECT_TRUE(screen->foot()->isHidden());
            ASSERT_NE(screen->order(), nullptr);
            EXPECT_EQ(screen->order()->state, "unpay") << "the order as the server holds it";
        }
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "");
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(PaySuccess, ACouponSplitsTheBarAndShowsThePopupAtEachUpdate) {
    const double w = ui::Screen::bounds().width();
    // The flag that brings both the left button and the popup.
    auto order = makeOrder(Shop::ToHome, "pay", [](ZOPOrder& o) { o.shareHongBao = 1; });
    auto screen = open(order);
    EXPECT_FALSE(screen->leftButton()->isHidden());
    EXPECT_EQ(screen->leftButton()->frame().minX(), 0);
    // Frame setters round up to whole points.
    EXPECT_EQ(screen->leftButton()->frame().width(), std::ceil(w / 2));
    // The right button begins where the left one ends. For a screen 375 points wide, half is
    // 187.5, rounded up to 188 for the width of both buttons and for this position.
    EXPECT_EQ(screen->foot()->frame().minX(), std::ceil(w / 2));
    EXPECT_EQ(screen->foot()->frame().width(), std::ceil(w / 2));
    EXPECT_EQ(screen->foot()->currentTitle(), "回首页抢优惠");
    ASSERT_EQ(popups(stage.window()), 1u);
    // The card's picture starts the coupon share.
    host::TestDriver::findAll<ZOPPopWindowsView>(stage.window()).front()->tapImageView();
    stage.settle();
    // Tapping the picture does two things: it asks the server for the share, and it closes the
    // popup.
    EXPECT_EQ(server.count("zop.m.shareHongbao"), 1u);
    EXPECT_EQ(popups(stage.window()), 0u);
    // A state notice for the order shows it again.
    ZOPOrder same = *order;
    // The notice comes from a copy, not from the order the test opened. The screen therefore has
    // to recognise its order by what the notice carries, not by the object's address.
    same.zop_setState("pay");
    stage.settle();
    EXPECT_EQ(popups(stage.window()), 1u);
}

TEST_F(PaySuccess, HomeLeadsToTheFirstTabAndTheStacksRoot) {
    // From tab 0 the way home only has to empty the stack. From tab 1 it must also switch to the
    // first tab.
    for (const std::size_t tab : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(tab);
        auto tabs = std::make_shared<ui::TabBarController>();
        auto first = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        auto second = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
        tabs->setViewControllers({first, second});
        // The tab bar controller at the window's root, as in the application.
        ui::WindowRoot::setRootViewController(stage.window(), tabs);
        tabs->setSelectedIndex(tab);
        auto& stack = tab == 0 ? *first : *second;
        // A plain screen between the root and the result. The stack then holds three, so popping
        // just one level would leave two and fail the size check.
        stack.pushViewController(std::make_shared<ui::ViewController>(), false);
        auto screen = std::make_shared<ZOPPaySuccessViewController>();
        screen->setOrderId(77);
        stack.pushViewController(screen, false);
        // Lets the pushed screen load and send its request. Without it there might be nothing to
        // answer yet.
        host::TestDriver::runPending();
        server.succeedLatest("zop.O.order", makeOrder(Shop::ToHome, "pay", [](ZOPOrder& o) {
                                                o.id = 77;
                                                o.shareHongBao = 0;
                                            })->toJSON());
        host::TestDriver::advance(1);
        EXPECT_FALSE(stack.interactivePopGestureRecognizer().isEnabled()) << "no swipe back while shown";
        // Taps through the driver, so the button must really be reachable on screen, unlike the
        // direct footTap() call used elsewhere.
        ASSERT_TRUE(host::TestDriver::tap(*screen->foot()));
        host::TestDriver::advance(1);
        EXPECT_EQ(tabs->selectedIndex(), 0u);
        EXPECT_EQ(stack.viewControllers().size(), 1u) << "every screen above the root is dropped";
        // Read on the stack the result was shown in, which for tab 1 is no longer the visible one.
        EXPECT_TRUE(stack.interactivePopGestureRecognizer().isEnabled());
        // Takes the controllers out of the window before this round's pointers go, so the next
        // round can install its own root.
        ui::WindowRoot::setRootViewController(stage.window(), nullptr);
        host::TestDriver::advance(1);
    }
}

}  // namespace
