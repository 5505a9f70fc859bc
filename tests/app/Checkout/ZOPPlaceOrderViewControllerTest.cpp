// The order confirmation with scripted server answers: sections and rows per kind of order, amounts, the
// confirm button, the line guard, coupons and expired lines.
#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Checkout/ZOPRedEnvelopeTableViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Checkout/ZOPOrderTeamCell.h"
#include "app/Checkout/ZOPPlaceOrderFigures.h"
#include "app/Checkout/ZOPPlaceOrderRows.h"
#include "app/Checkout/ZOPShopCarTeamView.h"
#include "app/Foundation/Widgets/RQTablePlaceholderView.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Shared/ZOPOrderFormRows.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Checkout/support/CartStage.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/screens/ScreenReading.h"

namespace {

using checkouttest::CartStage;

// The id is fixed at 9, so tests that need to tell two of these coupons apart compare the amount.
// The picker test relies on 9 being the coupon already chosen.
nlohmann::json coupon(const std::string& amount) {
    return {{"id", 9}, {"amount", amount}, {"title", "红包"}, {"can_use", 1}};
}

// `isExpress` ends up inside poiInfo and decides whether the courier covers the address: 1 brings
// the courier banner at a flash-sale shop, 0 brings the steward's delivery.
nlohmann::json address(std::int64_t id, std::int64_t isExpress, std::int64_t type = 1) {
    return {{"id", id},
            {"name", "李小明"},
            {"mobile", "13800000000"},
            {"express", "翠苑一区 3幢 2单元 501室"},
            {"express_type", type},
            {"poiInfo", {{"is_express", isExpress}}}};
}

// Screens opened here talk to `server`, which records each call and leaves it open until a test
// answers it. `answered_` marks how far those calls have been dealt with, so a later round does
// not answer an earlier one again.
class PlaceOrderTest : public CartStage {
  protected:
    std::shared_ptr<ZOPShopCarPartner> cartEntry(std::int64_t shopId) {
        // `at` throws for a shop without a cart entry, so a line must have been put in the cart
        // first. The entry returned is the cart's own, and changing a quantity through it changes
        // the cart.
        return ZOPSettings::sharedInstance().shopCar()->shopCarPartners().at(shopId);
    }
    // A buy-now entry of `shop` whose one line (item 32) has expired: nothing is left in it to order.
    static std::shared_ptr<ZOPShopCarPartner> expiredBuyNowEntry(const std::shared_ptr<ZOPPartner>& shop) {
        auto expired = item(32, shop, "3.00");
        // One second after the epoch is past by any clock offset the tests set, so the line is
        // dropped as soon as a screen loads the entry.
        expired->expire_time = 1;
        auto entry = std::make_shared<ZOPShopCarPartner>(shop);
        auto line = std::make_shared<ZOPShopCarTeam>(expired);
        line->setQuantity(1);
        entry->shopCarTeams()[32] = line;
        return entry;
    }
    // The entry has to be set before the push, because loading the screen already drops expired
    // lines and asks for the address and the coupon.
    std::shared_ptr<ZOPPlaceOrderViewController> open(const std::shared_ptr<ZOPShopCarPartner>& entry) {
        auto screen = std::make_shared<ZOPPlaceOrderViewController>();
        screen->setShopCarPartner(entry);
        return stage.push(screen);
    }
    // Answers every open call of the api with `data`, newest last.
    void answer(const std::string& api, const nlohmann::json& data) {
        // The size is read on every pass, so a call sent in reply to an answer is met too. The
        // mark is not moved here: calling this twice for one api answers the same calls twice.
        for (std::size_t i = answered_; i < server.calls.size(); ++i) {
            if (server.calls[i].api == api) server.succeed(i, data);
        }
        stage.settle(0.5);
    }
    // The address goes first, so a coupon request it may trigger during the settling is still
    // answered by the second step. The mark moves last, past everything sent so far. A null stands
    // for a successful answer without an address or coupon.
    void answerAll(const nlohmann::json& express, const nlohmann::json& hongbao) {
        answer("zop.c.getDefaultExpress", express);
        answer("zop.m.getDefaultHongbao", hongbao);
        answered_ = server.calls.size();
    }
    // Builds the row through the screen's own data source instead of looking for it on the stage,
    // so rows scrolled out of sight can be read too. The texts are joined with "|", as in
    // "配送费用|¥5.00".
    std::string rowText(ZOPPlaceOrderViewController& screen, std::int64_t section, std::int64_t row) {
        auto cell = screen.cellForRow(screen.tableView(), {section, row});
        std::string joined;
        for (const auto& text : host::TestDriver::visibleTexts(*cell))
            joined += (joined.empty() ? "" : "|") + text;
        return joined;
    }

    apptest::ScriptedAPIManager server;
    std::size_t answered_ = 0;
};

TEST_F(PlaceOrderTest, SectionsAndRowsFollowTheKindOfOrder) {
    struct Case {
        const char* name;
        std::int64_t vuz, partnerType;
        const char* tohome;
        std::int64_t sections;
        std::vector<std::int64_t> rows;
    };
    // The last list holds the row count of each section. Flash-sale shops and outside retailers
    // have one row fewer in section 2 than an ordinary to-home shop, and an order used in the shop
    // has four sections instead of six.
    const Case cases[] = {
        {"to-home shop", 0, 0, "Y", 6, {1, 1, 2, 3, 2, 2}},
        {"flash-sale shop", 1, 0, "Y", 6, {1, 1, 1, 3, 2, 2}},
        {"outside retailer", 0, 1, "Y", 6, {1, 1, 1, 3, 2, 2}},
        {"used in the shop", 0, 0, "N", 4, {1, 2, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three of the cases share shop id 10 and all use item 100. Without a new cart, a case
        // would find the entry and the quantity left by an earlier one.
        ZOPSettings::sharedInstance().setShopCar(std::make_shared<ZOPShopCar>());
        auto s = shop(10 + c.vuz, "20", "30", c.vuz);
        s->partner_type = c.partnerType;
        s->tohome = c.tohome;
        auto team = item(100, s, "12.00");
        team->tohome = c.tohome;
        put(team, s, 1);
        auto screen = open(cartEntry(s->id));
        auto& table = screen->tableView();
        ASSERT_EQ(screen->numberOfSections(table), c.sections);
        std::vector<std::int64_t> rows;
        for (std::int64_t i = 0; i < c.sections; ++i) rows.push_back(screen->numberOfRows(table, i));
        EXPECT_EQ(rows, c.rows);
        // A flash-sale order starts at -1, while the other kinds start with index 0.
        EXPECT_EQ(screen->index(), c.vuz != 0 ? -1 : 0);
        if (c.sections == 4) {
            EXPECT_EQ(rowText(*screen, 0, 0), "到店消费|备注说明：线上支付，领取消费码，到店使用");
            EXPECT_EQ(rowText(*screen, 3, 0), "红包抵扣|暂无可用红包");
            // The goods cost 12.00, below the 30 for free delivery, so the zero fee comes from the
            // kind of order and not from the threshold.
            EXPECT_EQ(screen->delivery_fee(), 0);
        }
        // Takes the confirmation off the stack, so the next case starts from the root with no
        // earlier screen reacting to the new cart.
        stage.navigation().popToRootViewController(false);
        stage.settle(0.5);
    }
}

TEST_F(PlaceOrderTest, AddressRowHeightsAndTheCourierBanner) {
    auto vuz = shop(1, "0", "39", 1);
    put(item(11, vuz, "9.90"), vuz, 1);
    auto screen = open(cartEntry(1));
    EXPECT_EQ(screen->heightForRow(screen->tableView(), {1, 0}), 58.0) << "no address yet";
    answerAll(address(5, 1), nullptr);
    // The text height depends on how the address wraps, so it is measured from the loaded address.
    // The courier banner adds a fixed 34 to it.
    const double text = ZOPOrderFormRows::addressTextHeight(*screen->express());
    EXPECT_EQ(screen->heightForRow(screen->tableView(), {1, 0}), text + 34)
        << "courier cover at the flash-sale shop";
    bool fixed = false;
    // The six bytes are two Chinese characters of three bytes each in UTF-8. The date after them
    // depends on the day the test runs and is left out of the comparison.
    EXPECT_EQ(
        ZOPPlaceOrderFigures::deliveryTimeText(*cartEntry(1), screen->express(), 0, 0, fixed).substr(0, 6),
        "预计");
    EXPECT_TRUE(fixed) << "the courier's date takes no taps";
    EXPECT_TRUE(stage.shows(ZOPOrderFormRows::kCourierBanner));
    EXPECT_FALSE(stage.shows(texts::stewardDelivery));
    // Same shop, but an address the courier does not cover: the banner's 34 points go and the row
    // shrinks to the bare text height.
    screen->setExpress(*ZOPExpress::fromJSON(address(6, 0)));
    stage.settle(0.5);
    EXPECT_EQ(screen->heightForRow(screen->tableView(), {1, 0}), text);
    EXPECT_TRUE(stage.shows(texts::stewardDelivery));
}

TEST_F(PlaceOrderTest, AnAddressThatFailedToLoadIsNotOfferedAsNew) {
    signIn();
    auto noodles = shop(2, "0", "100000");
    put(item(21, noodles, "22.00"), noodles, 1);
    auto screen = open(cartEntry(2));
    // A failed request and a successful null answer both leave the screen without an address, yet
    // they must look different: the first offers a retry, the second a new address.
    ASSERT_TRUE(server.failLatest("zop.c.getDefaultExpress"));
    stage.settle(0.5);
    EXPECT_TRUE(stage.shows(ZOPOrderFormRows::kAddressFailed));
    EXPECT_FALSE(stage.shows(texts::addAddress));
    EXPECT_EQ(screen->heightForRow(screen->tableView(), {1, 0}), 58.0);

    // Confirming asks for the address again instead of offering a new one.
    const auto asked = [&] { return server.count("zop.c.getDefaultExpress"); };
    screen->buy();
    stage.settle(0.5);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << "no \"your address list is empty\"";
    // One request came from opening the screen and one from confirming. The tap on the row below
    // makes the third.
    EXPECT_EQ(asked(), 2u);
    ASSERT_TRUE(server.failLatest("zop.c.getDefaultExpress"));
    stage.settle(0.5);

    // So does a tap on the row, and once the address comes it is used.
    screen->didSelectRow(screen->tableView(), {1, 0});
    stage.settle(0.5);
    EXPECT_EQ(asked(), 3u);
    // The two are the stage's root and the confirmation; an address form would have been a third.
    EXPECT_EQ(stage.navigation().viewControllers().size(), 2u) << "no address form";
    ASSERT_TRUE(server.succeedLatest("zop.c.getDefaultExpress", address(5, 0)));
    stage.settle(0.5);
    ASSERT_TRUE(screen->express());
    EXPECT_EQ(screen->express()->id, 5);
    EXPECT_FALSE(stage.shows(ZOPOrderFormRows::kAddressFailed));

    // A resident without any address is still offered a new one.
    auto second = open(cartEntry(2));
    // The latest call belongs to the second screen, pushed over the first one, which already has
    // its address. Null here means that the server answered and knows no address.
    ASSERT_TRUE(server.succeedLatest("zop.c.getDefaultExpress", nullptr));
    stage.settle(0.5);
    EXPECT_TRUE(stage.shows(texts::addAddress));
    EXPECT_FALSE(stage.shows(ZOPOrderFormRows::kAddressFailed));
}

TEST_F(PlaceOrderTest, ItemRowGrowsWithLinesRefusalsAndTheCodeNote) {
    auto s = shop(3, "0", "100000");
    put(item(31, s, "2.00"), s, 2);
    put(item(32, s, "3.00"), s, 1);
    const auto entry = cartEntry(3);
    auto refused = std::make_shared<ZOPPlaceOrderError>();
    refused->orderDetail = std::make_shared<ZOPOrderDetail>(item(33, s, "1.00"), 1);
    // Two lines without a refusal take 200. One refusal adds 70, giving 270, and a last argument
    // of 0 instead of 1 adds the code note's 20, giving 290. The three units are 2 of item 31 and
    // 1 of item 32.
    EXPECT_EQ(ZOPOrderTeamCell::RQCellHeightWithModel(*entry, {}, 1), 200);
    EXPECT_EQ(ZOPOrderTeamCell::RQCellHeightWithModel(*entry, {refused}, 1), 270);
    EXPECT_EQ(ZOPOrderTeamCell::RQCellHeightWithModel(*entry, {refused}, 0), 290)
        << "one code covers three units";
}

TEST_F(PlaceOrderTest, DeliveryFeeCouponAndTotal) {
    auto s = shop(3, "10", "30");
    put(item(31, s, "15.00"), s, 1);
    auto screen = open(cartEntry(3));
    answerAll(address(5, 0), coupon("20.00"));
    // Goods of 15.00 meet the minimum of 10 but not the 30 for free delivery, so the fee of 5
    // applies.
    EXPECT_EQ(screen->delivery_fee(), 5.0);
    // A coupon worth more than the goods is cut so that 0.01 of them remains: 15.00 - 14.99 =
    // 0.01, and with the fee of 5.00 the total is 5.01. The coupon does not reduce the fee.
    EXPECT_EQ(ZOPPlaceOrderFigures::couponAmount(screen->hongbao(), 15.0), 14.99);
    EXPECT_DOUBLE_EQ(screen->price(), 5.01);
    EXPECT_EQ(screen->bottomCoinLabel().text(), "¥5.01");
    // The keyboard stops at the total, which a screen reader reads with its title.
    EXPECT_EQ(host::ViewRoles::name(screen->bottomCoinLabel()), "合计: ¥5.01");
    EXPECT_TRUE(host::ViewRoles::isReadingStop(screen->bottomCoinLabel()));
    EXPECT_EQ(rowText(*screen, 5, 1), "红包抵扣|-¥14.99");
    EXPECT_EQ(rowText(*screen, 5, 0), "配送费用|¥5.00");

    screen->chooseHongbao(std::nullopt);  // "不使用"
    // Choosing none empties the coupon but keeps the fact that there are some. That is why the row
    // reads "不使用红包" and not "暂无可用红包", and the total returns to 15.00 + 5.00.
    EXPECT_TRUE(screen->hasHongbao());
    EXPECT_EQ(rowText(*screen, 5, 1), "红包抵扣|不使用红包");
    EXPECT_EQ(screen->bottomCoinLabel().text(), "¥20.00");
    // Two units make 30.00. The change sends a new coupon request, and its answer replaces the
    // choice of none made just before.
    cartEntry(3)->shopCarTeams().at(31)->setQuantity(2);
    stage.settle(0.5);
    answerAll(nullptr, coupon("3.00"));
    EXPECT_EQ(screen->hongbao()->amount, "3.00") << "a cart change brings the server's coupon back";
    EXPECT_EQ(screen->delivery_fee(), 0.0) << "30.00 reaches free delivery";
    answerAll(nullptr, nullptr);
}

// The keyboard alone reads every figure the confirmation shows: each goods line's item, price and quantity,
// the subtotal, the delivery fee and the coupon before the total.
TEST_F(PlaceOrderTest, EveryFigureIsReadByKeys) {
    auto s = shop(3, "10", "30");
    // The expected figures follow from this line: 2 x 15 = 30.00, which reaches the free delivery
    // limit of 30, less the coupon of 3.00 gives 27.00.
    put(item(31, s, "15.00"), s, 2);
    auto screen = open(cartEntry(3));
    answerAll(address(5, 0), coupon("3.00"));
    const std::string read = qvtest::readByKeys(stage.window());
    for (const char* fact :
         {"商品31 ¥15", "减少 商品31 2", "小计 ¥30.00", "配送费用 免费", "红包抵扣 -¥3.00", "合计: ¥27.00"}) {
        // Each fact is looked up by itself, so the test holds whatever order the stops are read
        // in. The full reading is printed on failure to show what was said instead.
        EXPECT_NE(read.find(fact), std::string::npos) << fact << " is not read by keys in\n" << read;
    }
}

TEST_F(PlaceOrderTest, TheCouponPickerHandsTheChosenCouponBack) {
    auto s = shop(3, "10", "30");
    put(item(31, s, "15.00"), s, 1);
    auto screen = open(cartEntry(3));
    answerAll(address(5, 0), coupon("20.00"));
    // Section 5 holds the amounts: row 0 is the delivery fee and row 1 the coupon.
    screen->didSelectRow(screen->tableView(), {5, 1});  // the coupon row
    stage.settle(0.5);
    auto* list = dynamic_cast<ZOPRedEnvelopeTableViewController*>(stage.top());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isOrderMode());
    EXPECT_EQ(list->action(), "order_available");
    // The picker is given the coupon in use, id 9 from the default answer, so that it can mark it
    // in the list.
    ASSERT_TRUE(list->current());
    EXPECT_EQ(list->current()->id, 9);
    EXPECT_EQ(server.calls.back().api, "zop.m.getHongbaoList");
    // The request carries this entry's cart, because whether a coupon can be used is decided by
    // the server for the goods of this order.
    EXPECT_EQ(server.calls.back().body["shoppingCart"], cartEntry(3)->cart());
    stage.advance(0.5);
    // The coupon is usable on every count the list checks: can_use is 1, status is 0 and the
    // expiry lies far in the future. Id 4 sets it apart from the 9 the screen started with.
    server.succeed(server.calls.size() - 1, {{"list",
                                              {{{"id", 4},
                                                {"amount", "2.00"},
                                                {"title", "红包"},
                                                {"can_use", 1},
                                                {"status", 0},
                                                {"expire", 4102444800}}}},
                                             {"total", 0}});
    stage.settle(0.5);
    list->didSelectRow(list->tableView(), {0, 0});
    stage.settle(0.5);
    // One tap both closes the picker and hands the coupon over; the amount row must already show
    // it when the confirmation is back on top.
    EXPECT_EQ(stage.top(), screen.get());
    ASSERT_TRUE(screen->hongbao());
    EXPECT_EQ(screen->hongbao()->id, 4);
    EXPECT_EQ(rowText(*screen, 5, 1), "红包抵扣|-¥2.00");
}

TEST_F(PlaceOrderTest, AStaleCouponAnswerIsDropped) {
    auto s = shop(3, "0", "100000");
    put(item(31, s, "15.00"), s, 1);
    auto screen = open(cartEntry(3));
    // Answers the address alone, so the coupon request of the first cart stays open while the
    // quantity changes.
    answer("zop.c.getDefaultExpress", address(5, 0));
    cartEntry(3)->shopCarTeams().at(31)->setQuantity(2);
    stage.settle(0.5);
    std::vector<std::size_t> coupons;
    // Collects the positions in sending order: the first was asked for one unit, the second for
    // two.
    for (std::size_t i = 0; i < server.calls.size(); ++i) {
        if (server.calls[i].api == "zop.m.getDefaultHongbao") coupons.push_back(i);
    }
    ASSERT_EQ(coupons.size(), 2u);
    // The answers arrive in reverse order. If the last arrival won, the screen would end with the
    // 1.00 coupon worked out for a cart that no longer exists.
    server.succeed(coupons[1], coupon("5.00"));
    server.succeed(coupons[0], coupon("1.00"));
    stage.settle(0.5);
    ASSERT_TRUE(screen->hongbao());
    EXPECT_EQ(screen->hongbao()->amount, "5.00");
}

TEST_F(PlaceOrderTest, TheConfirmButtonShowsTheShortfall) {
    auto s = shop(3, "20", "50");
    put(item(31, s, "18.00"), s, 1);
    auto screen = open(cartEntry(3));
    answerAll(address(5, 0), nullptr);
    EXPECT_FALSE(screen->bottomButton().isEnabled());
    ASSERT_TRUE(screen->bottomButton().attributedTitleForState(ui::Disabled));
    // One unit costs 18.00 and the shop delivers from 20, so 2.00 is missing. The text is the
    // title of the disabled state; the enabled button has its plain "确认".
    EXPECT_EQ(screen->bottomButton().attributedTitleForState(ui::Disabled)->string(), "差2.00起送");
    EXPECT_EQ(ZOPPlaceOrderFigures::tipText(*cartEntry(3)).string(), "满¥20起送,差¥2.00");
    // With 36.00 the minimum is met, and the tip moves on to the next limit: 50 - 36 = 14.00 short
    // of free delivery.
    cartEntry(3)->shopCarTeams().at(31)->setQuantity(2);
    stage.settle(0.5);
    answerAll(nullptr, nullptr);
    EXPECT_TRUE(screen->bottomButton().isEnabled());
    EXPECT_EQ(screen->bottomButton().currentTitle(), "确认");
    EXPECT_EQ(ZOPPlaceOrderFigures::tipText(*cartEntry(3)).string(), "还差¥14.00免配送费");
}

// The ticks of the pay rows are pictures: each row is read as one way to pay of two, the marked one chosen.
TEST_F(PlaceOrderTest, PayRowsAreReadAsChoices) {
    for (std::int64_t service : {0, 1}) {
        for (std::int64_t row : {0, 1}) {
            SCOPED_TRACE(std::to_string(service) + " " + std::to_string(row));
            // The row is built without a screen. `service` is the way chosen at present and equals
            // the number of the row to be marked: 0 for Alipay, 1 for WeChat Pay.
            auto cell = ZOPOrderFormRows::payMethod(row, service);
            EXPECT_EQ(host::ViewRoles::kind(*cell), host::AccessKind::RadioButton);
            EXPECT_EQ(host::ViewRoles::name(*cell), row == 0 ? texts::alipay : texts::weChatPay);
            EXPECT_EQ(host::ViewRoles::isChecked(*cell), row == service);
        }
    }
}

// The message field is read by the name its row shows beside it; the placeholder only hints what to write.
TEST_F(PlaceOrderTest, TheMessageFieldIsReadByItsRowsName) {
    auto row = ZOPPlaceOrderRows::message("不要辣", nullptr, {});
    // The field is found by its type inside the row, so the test does not depend on where the row
    // places it. Its name and what was typed must be read as two separate things.
    auto* field = host::TestDriver::find<ui::TextField>(*row);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(host::ViewRoles::name(*field), "买家留言");
    EXPECT_EQ(host::ViewRoles::value(*field), "不要辣");
}

TEST_F(PlaceOrderTest, RowTexts) {
    struct Case {
        const char* begin;
        const char* freeFrom;
        const char* note;
    };
    // A limit of 0 means free delivery from the first unit. With 100000 the note leaves the limit
    // out and gives the fee alone, while 49.50 is named and loses its trailing zero.
    for (const auto& c : {Case{"0", "0", "备注说明：免配送费"}, Case{"0", "100000", "备注说明：配送费¥5"},
                          Case{"0", "49.50", "备注说明：配送费¥5，满¥49.5免配送费"}}) {
        auto s = shop(3, c.begin, c.freeFrom);
        auto entry = std::make_shared<ZOPShopCarPartner>(s);
        EXPECT_EQ(ZOPPlaceOrderFigures::deliveryNote(1, *entry), c.note);
    }
    auto retailer = shop(5, "0", "100000");
    // An outside retailer has a delivery time of its own that the resident cannot choose, which is
    // why `fixed` comes back true. The server parameter set below takes the place of the built-in
    // text.
    retailer->partner_type = 1;
    bool fixed = false;
    EXPECT_EQ(ZOPPlaceOrderFigures::deliveryTimeText(ZOPShopCarPartner(retailer), std::nullopt, 0, 0, fixed),
              "预计3日内送达");
    EXPECT_TRUE(fixed);
    setParameters({{"yhd_expect_time", "明日达"}});
    EXPECT_EQ(ZOPPlaceOrderFigures::deliveryTimeText(ZOPShopCarPartner(retailer), std::nullopt, 0, 0, fixed),
              "明日达");
    // An ordinary shop's time is for the resident to choose: with no time picked, given as 0 and
    // 0, the text is empty.
    auto noodles = shop(2, "0", "100000");
    EXPECT_EQ(ZOPPlaceOrderFigures::deliveryTimeText(ZOPShopCarPartner(noodles), std::nullopt, 0, 0, fixed),
              "");
    // The range ends 1800 seconds later, so the text shows a half hour, with the date written
    // once.
    const std::int64_t begin = 1772676000;  // 2026-03-05 10:00 in China
    EXPECT_EQ(ZOPPlaceOrderFigures::deliveryTimeText(ZOPShopCarPartner(noodles), std::nullopt, begin,
                                                     begin + 1800, fixed),
              "03月05日 10:00~10:30");
    // The retailer had set the flag to true above, so false here shows that the function also
    // clears it and does not merely raise it.
    EXPECT_FALSE(fixed);

    // The first argument says whether there are coupons at all, the second which one is chosen.
    // Only the first tells the two texts without an amount apart.
    EXPECT_EQ(ZOPPlaceOrderFigures::couponText(false, std::nullopt, 10), "暂无可用红包");
    EXPECT_EQ(ZOPPlaceOrderFigures::couponText(true, std::nullopt, 10), "不使用红包");
    EXPECT_EQ(ZOPPlaceOrderFigures::couponText(true, ZOPHongBao::fromJSON(coupon("3.00")), 10), "-¥3.00");

    auto vuz = shop(1, "0", "39", 1);
    put(item(11, vuz, "9.90"), vuz, 1);
    // The goods cost 9.90, far below the limit of 39, so the free delivery comes from the resident
    // having no order yet. With signIn(1) the same cart pays the 5.00.
    signIn(0);
    EXPECT_EQ(ZOPPlaceOrderFigures::tipText(*cartEntry(1)).string(), "优惠:新用户首单免配送费");
    EXPECT_EQ(ZOPPlaceOrderFigures::deliveryFee(1, *cartEntry(1)), 0.0);
    signIn(1);
    EXPECT_EQ(ZOPPlaceOrderFigures::deliveryFee(1, *cartEntry(1)), 5.0);
}

TEST_F(PlaceOrderTest, MinusToZeroAsksAndTheLastUnitGivesTheOrderUp) {
    auto s = shop(3, "0", "100000");
    put(item(31, s, "2.00"), s, 1);
    put(item(32, s, "3.00"), s, 1);
    auto screen = open(cartEntry(3));
    answerAll(address(5, 0), nullptr);
    // Takes the cell the table is showing, not a newly built one, since its quantity control has
    // to be connected to the screen. The layout is run before its line views are read.
    auto cell = std::dynamic_pointer_cast<ZOPOrderTeamCell>(screen->tableView().cellForRow({3, 0}));
    ASSERT_TRUE(cell);
    cell->layoutIfNeeded();
    auto* first = dynamic_cast<ZOPShopCarTeamView*>(cell->views().at(0).get());
    ASSERT_NE(first, nullptr);
    // Setting the value to 0 is what the minus button does at one unit. The line stays in the cart
    // until the alert is confirmed.
    first->chooseNumView().setValue(0);
    EXPECT_EQ(alert()->title(), "确定删除该商品");
    answerAlert("确定");
    // Removing the line changes the cart, and the requests sent for it must be answered before the
    // next step.
    answerAll(nullptr, nullptr);
    EXPECT_EQ(stage.top(), screen.get()) << "one item is left";

    // The cell is fetched again because the rows were renewed after the removal. The view at
    // position 0 now belongs to the remaining line, so the question is about the whole order and
    // no longer about one item.
    cell = std::dynamic_pointer_cast<ZOPOrderTeamCell>(screen->tableView().cellForRow({3, 0}));
    cell->layoutIfNeeded();
    auto* last = dynamic_cast<ZOPShopCarTeamView*>(cell->views().at(0).get());
    last->chooseNumView().setValue(0);
    EXPECT_EQ(alert()->title(), "确定放弃该订单");
    answerAlert("确定");
    stage.settle(1.0);
    EXPECT_NE(stage.top(), screen.get()) << "giving the order up closes the screen";
}

TEST_F(PlaceOrderTest, ExpiredLinesLeaveAtLoadByTheServerClock) {
    auto s = shop(3, "0", "100000");
    const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
    auto fresh = item(31, s, "2.00");
    fresh->expire_time = now + 3600;
    auto stale = item(32, s, "3.00");
    stale->expire_time = now + 60;
    put(fresh, s, 1);
    put(stale, s, 1);
    // Has to be set before the screen opens, since expiry is checked at load. The second line has
    // 60 seconds left by the local clock but is 60 seconds past by the server's; the first still
    // has 3480 seconds.
    ZOPSettings::sharedInstance().setServerTime(120);  // the server is two minutes ahead
    auto screen = open(cartEntry(3));
    EXPECT_EQ(cartEntry(3)->shopCarTeams().count(32), 0u);
    EXPECT_EQ(cartEntry(3)->quantity(), 1);
    // The offset lives in the shared settings, so it is put back to 0 to keep later tests on the
    // local clock.
    ZOPSettings::sharedInstance().setServerTime(0);
}

TEST_F(PlaceOrderTest, AnEmptiedBuyNowEntryMakesWayForTheCartsEntry) {
    auto s = shop(3, "0", "100000");
    auto buyNow = expiredBuyNowEntry(s);
    // Opening the screen empties the entry itself, not a copy: the quantity read through `buyNow`
    // below is 0.
    auto screen = open(buyNow);
    EXPECT_EQ(buyNow->quantity(), 0);
    EXPECT_EQ(screen->shopCarPartner(), buyNow) << "no cart entry of the shop to take its place";
    EXPECT_FALSE(screen->bottomButton().isEnabled());
    put(item(31, s, "2.00"), s, 1);
    // Calls the pair by hand to imitate leaving the screen and coming back. The cart's entry is
    // looked up on appearing, so putting an item in the cart is not enough for the swap.
    screen->viewWillDisappear(false);
    screen->viewWillAppear(false);
    EXPECT_EQ(screen->shopCarPartner(), cartEntry(3));
    answerAll(nullptr, nullptr);
    EXPECT_TRUE(screen->bottomButton().isEnabled());
}

// An entry with nothing left to order (its one line expired) shows so in the rows' place, as the item pages
// show a failed load, without rows of no order, a total or "确认"; once the cart gives the shop's entry
// back, the rows and the bar return.
TEST_F(PlaceOrderTest, NothingLeftToOrderShowsTheFailureInPlaceOfRows) {
    auto s = shop(3, "0", "100000");
    auto buyNow = expiredBuyNowEntry(s);
    auto screen = open(buyNow);
    // Reads the footer anew on each call, because the screen replaces it. The result is null when
    // the table has no footer or one of another type, which is what the second half expects.
    const auto placeholder = [&] {
        return std::dynamic_pointer_cast<RQTablePlaceholderView>(screen->tableView().tableFooterView());
    };
    EXPECT_EQ(screen->tableView().numberOfSections(), 0);
    ASSERT_NE(placeholder(), nullptr);
    EXPECT_EQ(placeholder()->label().text(), ZOPPlaceOrderViewController::kCartEmptyText);
    // The button's parent is the whole bottom bar, so hiding it takes the total away together with
    // the button.
    EXPECT_TRUE(screen->bottomButton().superview()->isHidden());
    EXPECT_TRUE(stage.shows(ZOPPlaceOrderViewController::kCartEmptyText));
    for (const char* gone : {ZOPPlaceOrderViewController::kTotalTitle, "¥0.00", "使用方式"})
        EXPECT_FALSE(stage.shows(gone)) << gone;

    put(item(31, s, "2.00"), s, 1);
    screen->viewWillDisappear(false);
    screen->viewWillAppear(false);
    answerAll(nullptr, nullptr);
    EXPECT_GT(screen->tableView().numberOfSections(), 0);
    EXPECT_EQ(placeholder(), nullptr);
    EXPECT_FALSE(screen->bottomButton().superview()->isHidden());
    EXPECT_TRUE(stage.shows(ZOPPlaceOrderViewController::kTotalTitle));
}

TEST_F(PlaceOrderTest, TheTipRowLeadsToTheShopOnlyFromTheCart) {
    auto s = shop(3, "20", "30");
    put(item(31, s, "12.00"), s, 1);
    // Same shop, item and quantity as the cart's entry, but a separate object that the cart does
    // not hold. What differs between the two halves is only where the entry came from.
    auto buyNow = std::make_shared<ZOPShopCarPartner>(s);
    auto line = std::make_shared<ZOPShopCarTeam>(item(31, s, "12.00"));
    line->setQuantity(1);
    buyNow->shopCarTeams()[31] = line;
    auto screen = open(buyNow);
    answerAll(address(5, 0), nullptr);
    // The goods of 12.00 are below the minimum of 20, so section 3 ends with the tip as its third
    // row.
    screen->didSelectRow(screen->tableView(), {3, 2});
    stage.settle(0.5);
    EXPECT_EQ(stage.top(), screen.get()) << "a buy-now entry has nowhere to make up";
    stage.navigation().popToRootViewController(false);
    auto fromCart = open(cartEntry(3));
    answerAll(address(5, 0), nullptr);
    fromCart->didSelectRow(fromCart->tableView(), {3, 2});
    stage.settle(0.5);
    EXPECT_NE(stage.top(), fromCart.get()) << "the shop page opened";
    // A single label is recorded for both taps: the one on the buy-now order must leave no event
    // behind.
    EXPECT_EQ(eventLabels(ZOPPlaceOrderViewController::kMakeupEvent), std::vector<std::string>{"23"});
}

}  // namespace
