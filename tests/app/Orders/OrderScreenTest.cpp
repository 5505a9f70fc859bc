/*
 * Drives the order detail screen as a user would: it opens, loads, reacts to state changes and
 * taps, and its rows, bar buttons and foot button are read back. Screens are opened in two ways.
 * One is given an order that a list already holds, which shows at once and survives a failed load;
 * the other gets an id and shows nothing until the gateway answers. The stage runs the screens,
 * the resident provides gateway and sign-in, and stage.settle has to follow a tap or notice before
 * its effect is read.
 */
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPBarCodeView.h"
#include "app/Orders/ZOPOrderCodeImageCell.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "gateway/lib/Database.h"
#include "platform/core/NotificationCenter.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/controls/BarButtonItem.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// The title of the screen's right bar button ("" for an empty slot or none).
std::string rightTitle(ui::ViewController& screen) {
    for (const auto& item : screen.navigationItem().rightBarButtonItems()) {
        // An item can be null for an empty slot, and dynamic_cast of a null pointer gives null, so
        // both kinds are passed over. The first real button decides.
        if (auto* button = dynamic_cast<ui::Button*>(item ? item->customView().get() : nullptr))
            return button->currentTitle();
    }
    return "";
}

// The row classes the screen shows, section by section.
std::vector<std::vector<std::string>> rowNames(const ZOPOrderViewController& screen) {
    std::vector<std::vector<std::string>> names;
    for (const auto& section : screen.datasource()) {
        names.emplace_back();
        for (const auto& row : section) names.back().push_back(row->className());
    }
    return names;
}

// Reads a bar code back from its picture, so the tests prove that it can be scanned and not just
// that something was drawn. An unreadable picture gives an empty string.
std::string codeIn(const ui::Image& image) {
    std::vector<std::uint8_t> grey;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const ui::Color c = image.pixel(x, y);
            // The three colour parts run from 0 to 1, so their mean times 255 is a grey byte:
            // white gives 255 and black 0. Rounding avoids losing a step to truncation.
            grey.push_back(static_cast<std::uint8_t>(std::lround((c.r() + c.g() + c.b()) / 3 * 255)));
        }
    }
    // The view does not copy the bytes, so grey must live until the reading is done. Rows follow
    // each other without padding, which is the layout assumed when no row stride is given.
    const ZXing::ImageView view(grey.data(), image.pixelWidth(), image.pixelHeight(),
                                ZXing::ImageFormat::Lum);
    // Limiting the reader to Code 128 makes a code drawn in another format fail instead of passing
    // by chance.
    const auto result =
        ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::Code128));
    if (!result.isValid()) return "";
    const auto text = result.text();  // the codes are digits: one byte each
    return std::string(text.begin(), text.end());
}

class OrderScreen : public ::testing::Test {
  protected:
    // The screen class and the rows are found by name, so they are registered before a test body
    // runs.
    OrderScreen() { registerOrdersScreens(); }
    ~OrderScreen() override { ui::Screen::setSizeForTesting(std::nullopt); }

    // The detail of a list's order; the gateway does not know it, so the load fails.
    std::shared_ptr<ZOPOrderViewController> openListOrder(const std::shared_ptr<ZOPOrder>& order) {
        auto screen = std::make_shared<ZOPOrderViewController>();
        screen->setOrder(order);
        stage.push(screen);
        return screen;
    }
    void startSignedIn(const std::string& mobile = qvtest::Resident::kDemoMobile) {
        resident.startGateway();
        // Ends only this helper when the sign-in fails; the failure is recorded, but the test body
        // goes on.
        ASSERT_TRUE(resident.signIn(mobile));
    }

    // Members are destroyed in reverse order, so the stage with its screens goes first and the
    // gateway that they may still be calling goes after it.
    qvtest::Resident resident;
    qvtest::ScreenStage stage;
};

TEST_F(OrderScreen, AListOrderGetsItsBarAtOnceAndKeepsItWhenTheLoadFails) {
    startSignedIn();
    struct Case {
        std::string state;
        bool footShown;
        std::string title;
        std::string right;
    };
    // The title is compared only where the foot button is visible, so the empty titles of the
    // closed states are placeholders and are not checked.
    for (const Case& c : std::vector<Case>{{"unpay", true, "付款", "取消订单"},
                                           {"cancel", false, "", ""},
                                           {"delivered", true, "评价", ""},
                                           {"refunded", false, "", ""}}) {
        SCOPED_TRACE(c.state);
        auto screen =
            openListOrder(makeOrder(Shop::ToHome, c.state, [](ZOPOrder& o) { o.shareHongBao = 0; }));
        // The loading text disappears when the request has ended, here by failing. Checking
        // earlier would test the screen before the failure could have done any damage.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return qvtest::ScreenStage::hudText(*screen).empty(); }));
        stage.settle();
        EXPECT_EQ(screen->foot()->isHidden(), !c.footShown);
        if (c.footShown) EXPECT_EQ(screen->foot()->currentTitle(), c.title);
        EXPECT_TRUE(screen->leftButton()->isHidden());
        EXPECT_EQ(rightTitle(*screen), c.right);
        EXPECT_EQ(screen->tableView().numberOfSections(), 3) << "the list's rows stay";
        // Back to the root, so that the next state starts from an empty stack.
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

TEST_F(OrderScreen, RowsCarryOneTopHairlineExceptTheFirstTwo) {
    // These fields give the first section five rows, enough to have rows on both sides of the
    // limit: rows 0 and 1 without a visible top line, rows 2 to 4 with one.
    auto screen = openListOrder(makeOrder(Shop::FlashSale, "delivering2", [](ZOPOrder& o) {
        o.hasdistribution = 1;
        o.order_message = "放门口";
    }));
    auto& table = screen->tableView();
    ASSERT_EQ(table.numberOfSections(), 3);
    ASSERT_EQ(table.numberOfRows(0), 5);
    // The second round follows a reload, when cells are used again. A line added on each use
    // without a check would then be counted twice.
    for (int round = 0; round < 2; ++round) {
        for (std::int64_t section = 0; section < table.numberOfSections(); ++section) {
            for (std::int64_t row = 0; row < table.numberOfRows(section); ++row) {
                // A table keeps cells just for rows in view, so the row is scrolled in before its
                // cell is asked for.
                table.scrollToRow({section, row}, ui::TableView::ScrollPosition::Top, false);
                stage.settle();
                auto cell = table.cellForRow({section, row});
                ASSERT_NE(cell, nullptr) << section << "/" << row;
                int tops = 0, bottoms = 0;
                ui::View* top = nullptr;
                for (const auto& sub : cell->contentView().subviews()) {
                    if (sub->tag() == ZOPOrderViewController::kTopLineTag) {
                        ++tops;
                        top = sub.get();
                    }
                    if (sub->tag() == ZOPOrderViewController::kBottomLineTag) {
                        ++bottoms;
                        // The bottom line must end exactly at the row's lower edge, whatever the
                        // height of the row that used this cell before.
                        EXPECT_DOUBLE_EQ(sub->frame().maxY(), table.rectForRow({section, row}).height());
                    }
                }
                EXPECT_EQ(tops, 1);
                EXPECT_EQ(bottoms, 1);
                ASSERT_NE(top, nullptr);
                // The top line exists in all rows and is merely hidden in the first two, so a cell
                // that is reused further down can show it again.
                EXPECT_EQ(top->isHidden(), section == 0 && row < 2) << section << "/" << row;
                // The delegate is held weakly, so lock also proves that its owner is still alive.
                // The cast to a reference throws if a row is not an order row.
                EXPECT_NE(dynamic_cast<ZOPOrderDetailBaseCell&>(*cell).delegate().lock(), nullptr);
            }
        }
        table.reloadData();
    }
    EXPECT_DOUBLE_EQ(table.rectForFooter(0).height(), 12);
    EXPECT_DOUBLE_EQ(table.rectForFooter(1).height(), 12);
    // The last section has almost no footer, while the two before it leave a gap of 12 points.
    EXPECT_DOUBLE_EQ(table.rectForFooter(2).height(), 0.01);
}

TEST_F(OrderScreen, TheRowsAreBuiltFromTheOrderGivenAlone) {
    auto shown = makeOrder(Shop::ToHome, "unpay");
    auto other = makeOrder(Shop::AtShop, "pay");
    // The rows must come from the argument, not from the order the screen holds. The second round
    // would catch a mix-up, because the two orders differ in kind and state.
    for (const bool withShownOrder : {false, true}) {
        SCOPED_TRACE(withShownOrder ? "over another order" : "before any order");
        auto screen = std::make_shared<ZOPOrderViewController>();
        if (withShownOrder) screen->setOrder(shown);
        screen->updateDatasource(other);
        // Without this check an empty list would pass the loops below with nothing compared.
        ASSERT_FALSE(screen->datasource().empty());
        for (const auto& section : screen->datasource()) {
            for (const auto& row : section) {
                EXPECT_EQ(std::any_cast<std::shared_ptr<ZOPOrder>>(row->data()), other) << row->className();
            }
        }
    }
}

TEST_F(OrderScreen, AStateNoticeForThisOrderMovesItOnAndOthersAreIgnored) {
    auto order = makeOrder(Shop::ToHome, "unpay");
    auto screen = openListOrder(order);
    ASSERT_EQ(rightTitle(*screen), "取消订单");
    // A separate copy, linked to the screen by nothing but its id. With the id raised by one its
    // change of state is a notice for some other order, and both buttons must stay as they are.
    ZOPOrder other = *order;
    other.id = order->id + 1;
    other.zop_setState("cancel");
    stage.settle();
    EXPECT_EQ(rightTitle(*screen), "取消订单");
    EXPECT_EQ(screen->foot()->currentTitle(), "付款");
    // Again a copy, now with the right id. The screen's order was not touched directly, so the new
    // state can only have come through the notice, and it must take both buttons away.
    ZOPOrder same = *order;
    same.zop_setState("cancel");
    stage.settle();
    EXPECT_EQ(rightTitle(*screen), "");
    EXPECT_TRUE(screen->foot()->isHidden());
    EXPECT_EQ(screen->order()->state, "cancel");
    EXPECT_EQ(rowNames(*screen).front().front(), "ZOPOrderHeaderCell");
}

TEST_F(OrderScreen, TheFollowUpRowOpensAReadOnlyDetail) {
    startSignedIn();
    auto order = makeOrder(Shop::FlashSale, "replenishing");
    // The follow-up is attached before the screen opens, because the rows are built at that
    // moment.
    ordertest::addFollowUp(*order, "delivering2", 2);
    auto screen = openListOrder(order);
    const auto names = rowNames(*screen);
    // Four sections instead of the usual three: the follow-up row gets a section of its own, in
    // second place.
    ASSERT_EQ(names.size(), 4u);
    ASSERT_EQ(names[1], (std::vector<std::string>{"ZOPOrderReplenishCell"}));
    // The tap waits until the loading display is gone, so that it lands on the row.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return qvtest::ScreenStage::hudText(*screen).empty(); }));
    stage.settle();
    auto row = screen->tableView().cellForRow({1, 0});
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(host::TestDriver::tap(*row));
    stage.settle();
    auto* followUp = dynamic_cast<ZOPOrderViewController*>(stage.top());
    ASSERT_NE(followUp, nullptr);
    // A second screen of the same class must lie on top; the cast alone would also accept the one
    // that was tapped.
    ASSERT_NE(followUp, screen.get());
    EXPECT_EQ(followUp->title(), "补货详情");
    // In the read-only form the two buttons are not created at all. Code shared by both forms must
    // test these pointers for null, and not just ask whether the buttons are hidden.
    EXPECT_EQ(followUp->foot(), nullptr);
    EXPECT_EQ(followUp->leftButton(), nullptr);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*followUp), "") << "nothing is loaded";
    EXPECT_EQ(rightTitle(*followUp), "");
    EXPECT_EQ(followUp->order(), order->replenish_order());
    EXPECT_TRUE(stage.shows("补货单编号"));
    // It follows its own order's state.
    ZOPOrder moved = *order->replenish_order();
    moved.zop_setState("delivered");
    stage.settle();
    EXPECT_EQ(followUp->order()->state, "delivered");
    // The new state must not cost the order its follow-up mark, or the screen would turn into an
    // ordinary detail with buttons.
    EXPECT_TRUE(followUp->order()->isReplenish);
    EXPECT_EQ(followUp->title(), "补货详情");
}

TEST_F(OrderScreen, TheCodeRowShowsTheCodeAndOpensItLarge) {
    auto order = makeOrder(Shop::AtShop, "pay");
    auto screen = openListOrder(order);
    auto cell = screen->tableView().cellForRow({0, 0});
    auto* codeCell = dynamic_cast<ZOPOrderCodeImageCell*>(cell.get());
    ASSERT_NE(codeCell, nullptr);
    EXPECT_DOUBLE_EQ(screen->tableView().rectForRow({0, 0}).height(), 112);
    // Read back from the picture in the row, so the small size has to be scannable too.
    EXPECT_EQ(codeIn(codeCell->codeImageL().image()), order->coupon);
    ASSERT_TRUE(host::TestDriver::tap(*codeCell));
    stage.settle();
    // The search starts at the window because the large code lies above the screen and not in its
    // view.
    auto* overlay = host::TestDriver::find<ZOPBarCodeView>(stage.window());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->barCode(), order->coupon);
    EXPECT_EQ(overlay->codeLabel().attributedText()->string(), order->coupon);
    EXPECT_EQ(overlay->codeLabel().attributedText()->attributesAt(0).kern, 30);
    EXPECT_EQ(codeIn(overlay->imageView().image()), order->coupon);
    // On the bar code itself.
    ASSERT_TRUE(host::TestDriver::tapAt(stage.window(), stage.window().bounds().center()));
    stage.settle();
    EXPECT_EQ(host::TestDriver::find<ZOPBarCodeView>(stage.window()), nullptr) << "a tap anywhere closes it";
}

// The sizes fit 1.25 and 0.625 times the screen width, rounded up: 375 gives 468.75 and 234.4, so
// 469 by 235. The code is wider than the screen, which is why it has to be turned.
TEST_F(OrderScreen, TheLargeCodeTurnsAQuarterAndScalesWithTheScreen) {
    struct Case {
        double width, height;
        double codeWidth, codeHeight;
    };
    for (const Case& c :
         std::vector<Case>{{320, 568, 400, 200}, {375, 667, 469, 235}, {414, 736, 518, 259}}) {
        SCOPED_TRACE(c.width);
        ui::Screen::setSizeForTesting(ui::Size(c.width, c.height));
        ZOPBarCodeView overlay(ui::Rect(0, 0, c.width, c.height), "5820114733");
        EXPECT_EQ(ZOPBarCodeView::codeSize(), ui::Size(c.codeWidth, c.codeHeight));
        // The frame is the box around the turned picture, so width and height change places: 400
        // by 200 stands as 200 by 400. Turning involves sines and cosines, hence the small
        // tolerance.
        const ui::Rect turned = overlay.imageView().frame();
        EXPECT_NEAR(turned.width(), c.codeHeight, 1e-6) << "stands on its short side";
        EXPECT_NEAR(turned.height(), c.codeWidth, 1e-6);
        EXPECT_NEAR(turned.midX(), c.width / 2, 1e-6);
        EXPECT_NEAR(turned.midY(), c.height / 2, 1e-6);
        // The label is measured in the picture's unturned coordinates, so its lower edge is
        // compared with the short side: 200 - 15 = 185 on the smallest screen.
        EXPECT_DOUBLE_EQ(overlay.codeLabel().frame().maxY(), c.codeHeight - 15);
    }
    // A code that cannot be drawn still opens, blank, with an empty label, and closes.
    ui::Screen::setSizeForTesting(std::nullopt);
    // Two inputs that give no bar code: nothing at all, and characters that Code 128 cannot carry.
    // The user must still be able to close what was opened.
    for (const std::string& code : {std::string(), std::string("编号")}) {
        auto overlay = ZOPBarCodeView::showBarCodeImageWithCode(code);
        ASSERT_NE(overlay, nullptr);
        EXPECT_TRUE(overlay->imageView().image().isEmpty());
        EXPECT_EQ(overlay->codeLabel().attributedText()->string(), code);
        ASSERT_TRUE(host::TestDriver::tap(*overlay));
        stage.settle();
        EXPECT_EQ(overlay->superview(), nullptr);
    }
}

TEST_F(OrderScreen, AnotherResidentsOrderShowsTheRefusalAndNoButtons) {
    startSignedIn();
    std::int64_t id = 0;
    resident.gateway().withDatabase([&](gw::Database& db) {
        // The lowest order id that belongs to anyone but the signed-in resident. The mobile number
        // is bound as a parameter and not pasted into the text.
        id = db.integer("SELECT MIN(id) FROM orders WHERE user_id <> (SELECT id FROM users WHERE mobile = ?)",
                        {std::string(qvtest::Resident::kDemoMobile)});
    });
    ASSERT_NE(id, 0);
    // Made through the registry with just an id, as a route does it, so the screen starts without
    // an order.
    auto screen = std::dynamic_pointer_cast<ZOPOrderViewController>(
        ZOPScreenRegistry::shared().makeScreen("ZOPOrderViewController", {{"orderId", id}}));
    ASSERT_NE(screen, nullptr);
    stage.push(screen);
    EXPECT_TRUE(screen->leftButton()->isHidden()) << "no coupon to share before the order is known";
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return qvtest::ScreenStage::hudText(*screen).empty(); }));
    stage.settle();
    // The load has ended, yet there is no order. The buttons depend on one and must stay hidden,
    // while the refusal is shown as text in the view.
    EXPECT_EQ(screen->order(), nullptr);
    EXPECT_TRUE(screen->leftButton()->isHidden());
    EXPECT_TRUE(screen->foot()->isHidden());
    EXPECT_NE(host::TestDriver::findText(*screen->view(), "订单不存在"), nullptr);
}

TEST_F(OrderScreen, TheOrderRouteLoadsTheResidentsOrders) {
    startSignedIn("13800000002");
    struct Case {
        const char* where;  // the order, by its fields
        std::string firstRow;
        std::string foot;  // "" when hidden
    };
    const std::vector<Case> cases{
        {"vuz = 1 AND state = 'delivering2' AND hasdistribution = 1", "ZOPOrderHeaderCell", "确认收货"},
        {"tohome = 'N' AND state = 'pay' AND expire_time > strftime('%s','now')", "ZOPOrderCodeImageCell",
         ""},
        {"state = 'replenishing'", "ZOPOrderVUZStateCell", "确认收货"},
        {"state = 'unpay' AND vuz = 1", "ZOPOrderHeaderCell", "付款"},
        {"partner_id = 5 AND state = 'pay'", "ZOPOrderTohomeStateCell", ""},
        {"state = 'userappraised'", "ZOPOrderVUZStateCell", "已评价"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::int64_t id = 0;
        resident.gateway().withDatabase([&](gw::Database& db) {
            // Follow-up orders are excluded, because they share states with ordinary ones and
            // could otherwise be picked by a condition meant for those.
            id = db.integer(std::string("SELECT id FROM orders WHERE replenish_of = 0 AND ") + c.where +
                                " ORDER BY id LIMIT 1",
                            {}, 0);
        });
        ASSERT_NE(id, 0);
        auto made = ZOPScreenRegistry::shared().makeScreen("ZOPOrderViewController", {{"orderId", id}});
        auto screen = std::dynamic_pointer_cast<ZOPOrderViewController>(made);
        ASSERT_NE(screen, nullptr);
        // Pushes the screen so that the state before the gateway's answer can still be seen; the
        // two checks below depend on that moment.
        stage.pushBeforeAnswers(screen);
        EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "加载中...");
        EXPECT_TRUE(screen->foot()->isHidden()) << "no plan before the order";
        // Waits for the order itself and not for the end of the loading text, so a failed load
        // shows up here and not as a null order further down.
        ASSERT_TRUE(qvtest::Resident::waitFor([&] { return screen->order() != nullptr; }));
        stage.settle();
        EXPECT_EQ(screen->order()->id, id);
        EXPECT_EQ(rowNames(*screen).front().front(), c.firstRow);
        EXPECT_EQ(screen->foot()->isHidden(), c.foot.empty());
        if (!c.foot.empty()) EXPECT_EQ(screen->foot()->currentTitle(), c.foot);
        stage.navigation().popToRootViewController(false);
        stage.settle();
    }
}

}  // namespace
