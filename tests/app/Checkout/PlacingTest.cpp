// Placing the order from the confirmation screen: the checks before anything is sent, the placing call's
// body, the lines the server refuses, the hand-over to payment and what the screen does with its result.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Checkout/ZOPPlaceOrderFigures.h"
#include "app/Checkout/ZOPPlaceOrderPlacing.h"
#include "app/Checkout/ZOPPlaceOrderViewController.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Manager/Order.h"
#include "app/Manager/ZOPPayOrder.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Manager/ZOPShopCar.h"
#include "app/Manager/ZOPShopCarPartner.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Manager/ZOPWXPayOrder.h"
#include "app/Shared/ZOPPlaceOrderScreen.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/services/WalletApp.h"
#include "platform/ui/controls/Control.h"
#include "platform/ui/feedback/ProgressHud.h"
#include "platform/ui/text/TextField.h"
#include "tests/app/Checkout/support/CartStage.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/TestRsaKey.h"

namespace {

using checkouttest::CartStage;
using Json = nlohmann::json;

// The placing call of an ordinary shop. A shop with partner_type 1 is placed through another call,
// which placings() looks for as well.
constexpr const char* kPlaceApi = "zop.O.placeOrder";

// An address as the server sends it. With is_express at 0 it is not a courier's address, so an
// ordinary shop asks for a slot; the courier test sets it to 1.
Json address(std::int64_t id) {
    return {{"id", id},
            {"name", "李小明"},
            {"mobile", "13800000000"},
            {"express", "翠苑一区 3幢 2单元 501室"},
            {"express_type", 1},
            {"poiInfo", {{"is_express", 0}}}};
}

// Counts pieces, not bytes: repeated("留", 138) is 138 characters, though 414 bytes in UTF-8.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Plays the resident and the server around one confirmation screen. A test opens the screen with
// an entry, chooses a slot if one is needed and calls buy(); it then finds the call through
// placings() and answers or refuses it by its index. Nothing is answered by itself, so a test
// decides what the screen knows at each moment.
class PlacingTest : public CartStage {
  protected:
    PlacingTest() { ZOPPayOrder::sharedInstance().resetForTesting(); }
    // The server's clock, the pay manager, the settings and the wallet are shared by the process,
    // so what a test changed in them is put back for the next one.
    ~PlacingTest() override {
        ZOPSettings::sharedInstance().setServerTime(0);
        ZOPPayOrder::sharedInstance().resetForTesting();
        core::Settings::shared().setForTesting(nlohmann::json::object());
        services::WalletApp::shared().resetForTesting();
    }

    // A buy-now entry of the shop with the items' units.
    std::shared_ptr<ZOPShopCarPartner> buyNow(
        const std::shared_ptr<ZOPPartner>& s,
        const std::vector<std::pair<std::shared_ptr<ZOPTeam>, int>>& lines) {
        // Built by hand and not taken from the cart, so isRealShopCar() is false for it and
        // placing it leaves the cart as it was.
        auto entry = std::make_shared<ZOPShopCarPartner>(s);
        for (const auto& [team, units] : lines) {
            auto line = std::make_shared<ZOPShopCarTeam>(team);
            line->setQuantity(units);
            // Lines are keyed by the item's id: a second pair for the same item would replace the
            // first, not add to it.
            entry->shopCarTeams()[team->id] = line;
        }
        return entry;
    }
    // Opens the confirmation and answers its two opening questions, the default address and then
    // the default coupon, which is none. A null express stands for a resident without an address.
    // A test that needs the coupon to come late or to hold a value has to do these steps itself or
    // choose a coupon afterwards.
    std::shared_ptr<ZOPPlaceOrderViewController> open(const std::shared_ptr<ZOPShopCarPartner>& entry,
                                                      const Json& express) {
        auto screen = std::make_shared<ZOPPlaceOrderViewController>();
        screen->setShopCarPartner(entry);
        stage.push(screen);
        answer("zop.c.getDefaultExpress", express);
        answer("zop.m.getDefaultHongbao", nullptr);
        return screen;
    }
    // Answers the calls to this api from answered_ on, then lets the screen take the data in. It
    // does not move answered_ itself, so a test that opens several screens must do so between
    // them, or calls already answered would be answered again.
    void answer(const std::string& api, const Json& data) {
        for (std::size_t i = answered_; i < server.calls.size(); ++i) {
            if (server.calls[i].api == api) server.succeed(i, data);
        }
        stage.settle(0.5);
    }
    // A slot starting `minutes` after the server's now.
    static void chooseSlot(ZOPPlaceOrderViewController& screen, std::int64_t minutes) {
        // Reckoned from the server's clock, not the device's. The slot lasts an hour, 3600
        // seconds.
        const std::int64_t begin = ZOPResidentState::serverNow() + minutes * 60;
        screen.pickerViewDoneWithBeginDate(static_cast<double>(begin), static_cast<double>(begin + 3600));
    }
    static void typeMessage(ZOPPlaceOrderViewController& screen, const std::string& text) {
        // Section 2, row 1 is the message row below the delivery time. It is there for home
        // delivery from an ordinary shop; elsewhere this place holds no row.
        auto cell = screen.cellForRow(screen.tableView(), {2, 1});
        auto* field = host::TestDriver::find<ui::TextField>(*cell);
        // Ends this helper and not the test that called it: a fatal assertion returns from the
        // function it stands in.
        ASSERT_NE(field, nullptr);
        field->setText(text);
        field->sendActionsForControlEvents(ui::EditingChanged);
    }
    // Indexes into server.calls, oldest first, so back() is the latest placing. Indexes stay good
    // when further calls are added, which a reference into the list might not.
    std::vector<std::size_t> placings() const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < server.calls.size(); ++i) {
            if (server.calls[i].api == kPlaceApi || server.calls[i].api == "zop.c.y.yhdPlaceOrder")
                found.push_back(i);
        }
        return found;
    }
    std::string windowHud() {
        auto hud = getExistHUD(stage.window());
        // Reads the message on the key window, which outlives the screen. Messages shown on the
        // screen itself are read with ScreenStage::hudText instead. A hud that is detached or
        // hidden counts as no message.
        return hud && hud->superview() != nullptr && !hud->isHidden() ? hud->labelText() : "";
    }
    // Refuses a placing because of its lines. Each error names an item by teamId, says how many
    // units can still be bought and gives the reason. The call gets null data and the error, as in
    // any failed call.
    void refuse(std::size_t call, const Json& errors) {
        const Json answer = {{"code", 514}, {"msg", "部分商品无法购买"}, {"data", {{"errors", errors}}}};
        server.calls.at(call).block(nullptr, ZOPError::server(514, answer));
        stage.settle(0.5);
    }

    // The merchant's signing key, so the wallet takes orders and waits for their answer.
    static void installWalletKey() {
        // Made once and shared by the tests that pay with the wallet. The same pair serves both
        // sides here: its private half signs as the merchant, its public half stands for the
        // wallet's key.
        static const testsupport::TestRsaKey key;
        const std::string file = core::DataFolder::path() + "/merchant-private.pem";
        ASSERT_TRUE(core::AtomicFile::write(file, key.privatePem()));
        // Leaves the private key readable and writable by its owner alone.
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        const std::string publicFile = core::DataFolder::path() + "/wallet-public.pem";
        ASSERT_TRUE(core::AtomicFile::write(publicFile, key.publicPem()));
        // The settings hold the paths of the key files, not the keys, so both files are written
        // first. The destructor empties these settings again.
        core::Settings::shared().setForTesting({{"walletPartner", "2088000000000001"},
                                                {"walletSeller", "pay@quilvane.example"},
                                                {"walletMerchantKeyFile", file},
                                                {"walletPublicKeyFile", publicFile},
                                                {"walletNotifyURL", "https://127.0.0.1:9/paynotify/ali"}});
    }

    apptest::ScriptedAPIManager server;
    // The first call that answer() looks at. Loops that open a screen per turn set it to the
    // number of calls so far before the next turn.
    std::size_t answered_ = 0;
};

// Each refused case passes the checks before the one it fails: sign-in, then the slot, then the
// message. The accepted cases stand next to the refused ones to mark the limits: 30 minutes
// against 28, and 140 units against 141.
TEST_F(PlacingTest, TheChecksRunInOrderAndTheFirstFailureEndsTheAction) {
    struct Case {
        const char* name;
        bool signedIn;
        bool withAddress;
        std::int64_t slotMinutes;  // -1: no slot chosen
        std::string message;
        const char* windowText;  // the key window's message, "" for none
        bool placed;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // The emoji is one character but two units, so 138 + 2 makes 140, which passes, and 139 + 2
    // makes 141, which does not. Counted in characters, the second would be 140 and pass.
    const std::vector<Case> cases = {
        {"signed out", false, false, -1, "", "", false},
        {"no slot", true, true, -1, "", "请选择上门时间", false},
        {"slot 28 minutes ahead", true, true, 28, "", "请重新选择上门时间", false},
        {"slot 30 minutes ahead", true, true, 30, "", "", true},
        {"message of 140 units", true, true, 30, repeated("留", 138) + emoji, "", true},
        {"message of 141 units", true, true, 30, repeated("留", 139) + emoji, "买家留言最多140个字", false},
    };
    // Tells the two clocks apart: by the device's clock the slot 28 minutes ahead would be 38
    // minutes away and pass.
    ZOPSettings::sharedInstance().setServerTime(600);  // the server runs ten minutes ahead of the device
    // Free delivery starts at 100000 here, far above these carts, so home delivery from this shop
    // costs its 5.00 fee.
    auto s = shop(3, "0", "100000");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signed out first, so that the signed-out case does not depend on the case before it.
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
        if (c.signedIn) signIn();
        logins.clear();
        services::Analytics::shared().resetForTesting();
        auto screen = open(buyNow(s, {{item(31, s, "2.00"), 2}}), c.withAddress ? address(5) : Json());
        if (c.slotMinutes >= 0) chooseSlot(*screen, c.slotMinutes);
        if (!c.message.empty()) typeMessage(*screen, c.message);
        // The scripted server keeps the calls of earlier turns, so just the growth in placings
        // belongs to this case.
        const auto before = placings().size();
        screen->buy();
        stage.settle(0.2);
        // Signed out, buy() asks for the sign-in and stops there: no message, no counted event and
        // no placing, though a slot and an address are lacking too.
        EXPECT_EQ(logins.size(), c.signedIn ? 0u : 1u);
        EXPECT_EQ(eventLabels("kUMPayConfirm").size(), c.signedIn ? 1u : 0u) << "counted after the sign-in";
        EXPECT_EQ(windowHud(), c.windowText);
        EXPECT_EQ(placings().size() - before, c.placed ? 1u : 0u);
        if (c.placed) EXPECT_FALSE(screen->bottomButton().isEnabled()) << "disabled while placing";
        // Moves past this turn's calls, among them a placing left unanswered, so that the next
        // open() answers its own questions alone.
        answered_ = server.calls.size();
        stage.clearHud();
        stage.navigation().popToRootViewController(false);
        stage.settle(1.0);
    }
}

TEST_F(PlacingTest, WithoutAnAddressTheAlertOffersTheNewAddressForm) {
    signIn();
    auto s = shop(3, "0", "100000");
    // No slot is chosen either, yet the alert is about the address: the address is checked before
    // the slot.
    auto screen = open(buyNow(s, {{item(31, s, "2.00"), 1}}), nullptr);
    screen->buy();
    stage.settle(0.2);
    EXPECT_EQ(alert()->message(), "您的收货地址为空，添加新的收货地址?");
    answerAlert("添加");
    EXPECT_NE(stage.top(), screen.get()) << "the new-address form is pushed";
    EXPECT_TRUE(placings().empty());
}

TEST_F(PlacingTest, APlacedOrderOpensAndNothingToOrderIsRefused) {
    signIn();
    auto s = shop(3, "0", "100000");
    // With "N" on both the shop and the item, the order is used at the shop: tohome() is 0 and
    // neither an address nor a slot is needed, so the check for goods is the one that stops it.
    s->tohome = "N";
    auto team = item(31, s, "2.00");
    team->tohome = "N";
    auto entry = buyNow(s, {{team, 1}});
    auto screen = open(entry, nullptr);
    ASSERT_EQ(screen->tohome(), 0);
    // Emptied while the screen is open. The line stays in the entry, so it is the units that
    // decide whether there is something to order, not the number of lines.
    entry->shopCarTeams().begin()->second->setQuantity(0);
    screen->buy();
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "买点什么吧");
    EXPECT_TRUE(placings().empty());
}

// Goes through both placing calls: an ordinary shop paid with the wallet, and a partner store,
// partner_type 1, paid with WeChat. The pay row's index is also the number kept in the user
// defaults, 0 for "alipay" and 1 for "wx".
TEST_F(PlacingTest, TheBodyCarriesTheOrderAndThePayMethodIsKept) {
    signIn();
    struct Case {
        std::int64_t partnerType;
        std::int64_t payRow;
        const char* api;
        const char* service;
    };
    for (const Case c :
         {Case{0, 0, "zop.O.placeOrder", "alipay"}, Case{1, 1, "zop.c.y.yhdPlaceOrder", "wx"}}) {
        SCOPED_TRACE(c.api);
        auto s = shop(3, "0", "100000");
        s->partner_type = c.partnerType;
        auto screen = open(buyNow(s, {{item(31, s, "2.00"), 2}}), address(5));
        // The coupon is worth 10.00 but the goods cost 2 × 2.00 = 4.00. It is cut to 3.99, so that
        // one cent of the goods is still paid, and the delivery fee of 5.00 comes on top: 5.01.
        screen->chooseHongbao(ZOPHongBao::fromJSON({{"id", 9}, {"amount", "10.00"}, {"can_use", 1}}));
        // The pay methods are the section right after the goods, so the row is found from
        // itemsSection() and not by a fixed number.
        screen->didSelectRow(screen->tableView(), {screen->itemsSection() + 1, c.payRow});
        // The partner store takes no chosen slot: its window is worked out when the order is
        // placed.
        if (c.partnerType != 1) chooseSlot(*screen, 60);
        // Read before settling: the clock runs on while the answer is awaited and may pass a full second.
        const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
        screen->buy();
        stage.settle(0.2);
        ASSERT_FALSE(placings().empty());
        const auto& call = server.calls.at(placings().back());
        EXPECT_EQ(call.api, c.api);
        EXPECT_EQ(call.body["service"], c.service);
        EXPECT_EQ(call.body["tohome"], "Y");
        EXPECT_EQ(call.body["hongbaoId"], 9);
        EXPECT_EQ(call.body["hongbaoAmount"], "3.99") << "the coupon stops a cent short of the subtotal";
        EXPECT_EQ(call.body["express_id"], 5);
        EXPECT_EQ(call.body["price"], "5.01") << "4.00 + 5.00 fee − 3.99";
        EXPECT_EQ(core::UserDefaults::standard().integer("ZOPOrderPayStyle"), c.payRow);
        // The store's window opens 24 hours after the confirm and lasts another 24, both 86400
        // seconds. It is reckoned from whole seconds, hence the cut of the clock's fraction above.
        if (c.partnerType == 1) {
            const auto start = call.body["expect_time"].get<std::int64_t>();
            EXPECT_EQ(start, now + 86400);
            EXPECT_EQ(call.body["expect_end_time"].get<std::int64_t>(), start + 86400);
        }
        answered_ = server.calls.size();
        stage.navigation().popToRootViewController(false);
        stage.settle(1.0);
    }
}

// An order used at the shop with neither coupon nor address. The body still carries these fields,
// as zeros and empty text, and the price is the goods alone: 2 × 2.00 = 4.00.
TEST_F(PlacingTest, WithoutCouponOrAddressTheirIdsAreZero) {
    signIn();
    auto s = shop(3, "0", "100000");
    s->tohome = "N";
    auto team = item(31, s, "2.00");
    team->tohome = "N";
    auto screen = open(buyNow(s, {{team, 2}}), nullptr);
    ASSERT_EQ(screen->tohome(), 0);
    // Chosen outright, because the pay method is kept in the user defaults and the service in the
    // body follows it.
    screen->didSelectRow(screen->tableView(), {screen->itemsSection() + 1, 0});
    screen->buy();
    stage.settle(0.2);
    ASSERT_EQ(placings().size(), 1u);
    const auto& body = server.calls.at(placings().front()).body;
    EXPECT_EQ(body["tohome"], "N");
    EXPECT_EQ(body["service"], "alipay");
    EXPECT_EQ(body["hongbaoId"], 0);
    EXPECT_EQ(body["hongbaoAmount"], "0.00");
    EXPECT_EQ(body["express_id"], 0);
    EXPECT_EQ(body["delivery_fee"], "0.00");
    EXPECT_EQ(body["price"], "4.00");
    EXPECT_EQ(body["expect_time"], 0) << "a slot is only sent for the door";
    EXPECT_EQ(body["orderMessage"], "");
}

// Asks expectWindow directly for its three outcomes. A courier's address gives 8:00 to 22:00 of
// the goods' day, any chosen slot aside; a plain address gives back the slot passed in, here 11
// and 22; a partner store gives a day counted from the clock.
TEST_F(PlacingTest, TheCourierWindowIsEightToTenOfTheFirstLinesDay) {
    auto s = shop(8, "0", "0", 1);
    auto entry = buyNow(s, {{item(81, s, "2.00"), 1}});
    ZOPExpress courier;
    courier.poiInfo.is_express = 1;
    // The clock passed in, 1000.5 seconds, lies in 1970, so the day in 2026 can come from the
    // entry alone and not from the time of placing.
    const auto window = ZOPPlaceOrderPlacing::expectWindow(*entry, courier, 11, 22, 1000.5);
    EXPECT_EQ(LWDateUtil::dateStringYMDHMSWithSeconds(window.start), "2026-03-06 08:00:00");
    EXPECT_EQ(LWDateUtil::dateStringYMDHMSWithSeconds(window.end), "2026-03-06 22:00:00");
    ZOPExpress plain;
    const auto chosen = ZOPPlaceOrderPlacing::expectWindow(*entry, plain, 11, 22, 1000.5);
    EXPECT_EQ(chosen.start, 11);
    EXPECT_EQ(chosen.end, 22);
    // The same courier address now gives the store's window: the shop's type is looked at before
    // the address. 1000.5 is cut to 1000 before the 86400 are added.
    s->partner_type = 1;
    const auto store = ZOPPlaceOrderPlacing::expectWindow(*entry, courier, 11, 22, 1000.5);
    EXPECT_EQ(store.start, 1000 + 86400);
    // 500 characters are far over the 140 that an ordinary shop accepts.
    EXPECT_TRUE(ZOPPlaceOrderPlacing::messageFits(*entry, repeated("留", 500)))
        << "the flash-sale partner store takes any message";
}

// One refusal with three kinds of line: item 31 can still be bought in part and is cut from 5
// units to 2, item 32 cannot be bought and goes, and item 99 is not in the entry. The alert gives
// one line of text to each, in the server's order.
TEST_F(PlacingTest, RefusedLinesAreCappedRemovedAndListedInOneAlert) {
    signIn();
    auto s = shop(3, "0", "100000");
    auto screen = open(buyNow(s, {{item(31, s, "2.00"), 5}, {item(32, s, "3.00"), 1}}), address(5));
    chooseSlot(*screen, 60);
    screen->buy();
    stage.settle(0.2);
    ASSERT_EQ(placings().size(), 1u);
    refuse(placings().front(), Json::array({{{"teamId", 31}, {"canbuynumber", 2}, {"errMsg", "库存不足"}},
                                            {{"teamId", 32}, {"canbuynumber", 0}, {"errMsg", "已售罄"}},
                                            {{"teamId", 99}, {"canbuynumber", 0}, {"errMsg", "已下架"}}}));
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "有部分商品状态发生变化,请注意查看");
    EXPECT_EQ(shown->message(), "商品31由于库存不足仅能买2份\n商品32由于已售罄被移除\n由于已下架被移除")
        << "an item the entry does not hold keeps its reason and changes nothing";
    const auto& lines = screen->shopCarPartner()->shopCarTeams();
    EXPECT_EQ(lines.at(31)->quantity(), 2);
    // Either form of removal will do: the line gone from the entry, or still there with no units.
    EXPECT_EQ(lines.count(32) == 0 || lines.at(32)->quantity() == 0, true);
    // The list keeps the unknown item too, so that its reason can be shown, but without an
    // orderDetail. Code that reads the list must allow for that being empty.
    ASSERT_EQ(screen->soldOutArray().size(), 3u);
    EXPECT_TRUE(screen->soldOutArray()[0]->orderDetail);
    EXPECT_FALSE(screen->soldOutArray()[2]->orderDetail);
    // Two units of item 31 are left to order, so the confirm can be pressed again.
    EXPECT_TRUE(screen->bottomButton().isEnabled());
    answerAlert("确定");
    // The item row lists the refused lines with their reasons.
    auto row = screen->cellForRow(screen->tableView(), {screen->itemsSection(), 0});
    // The bar keeps neighbouring texts apart, so a reason cannot be found across the seam of two
    // of them.
    std::string listed;
    for (const auto& text : host::TestDriver::visibleTexts(*row)) listed += text + "|";
    for (const char* reason : {"库存不足", "已售罄", "已下架"})
        EXPECT_NE(listed.find(reason), std::string::npos) << reason << " in " << listed;
}

// When a refusal takes the last units, the figures that hang on the goods must go with them: fee,
// total and delivery day. The screen stays open with an empty entry, which every one of these must
// cope with.
TEST_F(PlacingTest, AnOrderWhoseEveryLineWasRefusedCostsNothingAndPromisesNoDay) {
    signIn(1);  // paid before: the courier's fee applies
    auto vuz = shop(1, "0", "39", 1);
    Json courier = address(5);
    courier["poiInfo"]["is_express"] = 1;
    auto apples = item(11, vuz, "9.90");
    apples->end_time = ZOPResidentState::serverNow() + 2 * 86400;  // brought the day after tomorrow
    auto screen = open(buyNow(vuz, {{apples, 2}}), courier);
    // deliveryTimeText wants this argument; the test looks at the returned text and not at the
    // flag.
    bool fixed = false;
    // Fee and day are there before the refusal, so the zero and the empty text further down are
    // the refusal's doing. No slot is chosen, as the courier's window does not need one.
    EXPECT_GT(screen->delivery_fee(), 0.0);
    EXPECT_NE(
        ZOPPlaceOrderFigures::deliveryTimeText(*screen->shopCarPartner(), screen->express(), 0, 0, fixed),
        "");
    screen->buy();
    stage.settle(0.2);
    ASSERT_EQ(placings().size(), 1u);
    refuse(placings().front(),
           Json::array({{{"teamId", 11}, {"canbuynumber", 0}, {"errMsg", "每人每天限购2份"}}}));
    answerAlert("确定");
    // The units are summed over the entry, so this holds whether the line was removed or set to
    // zero.
    EXPECT_EQ(screen->shopCarPartner()->quantity(), 0);
    EXPECT_EQ(screen->delivery_fee(), 0.0) << "nothing to deliver";
    EXPECT_EQ(screen->bottomCoinLabel().text(), "¥0.00");
    EXPECT_EQ(
        ZOPPlaceOrderFigures::deliveryTimeText(*screen->shopCarPartner(), screen->express(), 0, 0, fixed), "")
        << "no goods, no day (never 1970-01-01)";
    // The opposite of a partly refused order, where the button comes back.
    EXPECT_FALSE(screen->bottomButton().isEnabled()) << "nothing can be ordered";
    EXPECT_FALSE(stage.shows("1970"));
}

// The gateway refuses figures that are not its own (a payment made elsewhere ended the new resident's free
// delivery): the confirmation asks for the resident afresh, works its figures out again and says so, and the
// next confirm sends the gateway's figures. Any other refusal leaves the figures alone.
TEST_F(PlacingTest, RefusedFiguresAreWorkedOutAfreshSoTheNextConfirmAgrees) {
    struct Case {
        const char* what;
        Json refusal;
        bool renewed;
    };
    // Both refusals carry code 410, so the code alone cannot tell them apart. The one that must
    // renew the figures has the gateway's own figures under data; the coupon's has null there.
    const Case cases[] = {
        {"the coupon refused", {{"code", 410}, {"msg", "红包不可用"}, {"data", nullptr}}, false},
        {"the figures refused",
         {{"code", 410},
          {"msg", "订单金额已变化，请重新下单"},
          {"data", {{"delivery_fee", "5.00"}, {"hongbaoAmount", "0.00"}, {"price", "14.90"}}}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn(0);  // as stored: a resident who never paid
        auto vuz = shop(1, "0", "39", 1);
        auto screen = open(buyNow(vuz, {{item(11, vuz, "9.90"), 1}}), address(5));
        // The goods alone: delivery costs a resident who never paid nothing, though 9.90 is below
        // the shop's 39.00 for free delivery.
        EXPECT_EQ(screen->bottomCoinLabel().text(), "¥9.90");
        chooseSlot(*screen, 60);
        screen->buy();
        stage.settle(0.2);
        ASSERT_FALSE(placings().empty());
        const auto placing = placings().back();
        EXPECT_EQ(server.calls.at(placing).body["delivery_fee"], "0.00");
        // Taken before the refusal, as the sign-in or an earlier case may have asked for the
        // resident already.
        const auto asked = server.count("zop.u.tokenLogin");
        server.calls.at(placing).block(nullptr, ZOPError::server(c.refusal["code"].get<int>(), c.refusal));
        stage.settle(0.2);
        EXPECT_EQ(server.count("zop.u.tokenLogin"), asked + (c.renewed ? 1 : 0));
        // Nothing is renewed: no alert, the same total, and the turn ends here. The rest of the
        // loop is for refused figures.
        if (!c.renewed) {
            EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
            EXPECT_EQ(screen->bottomCoinLabel().text(), "¥9.90");
            stage.navigation().popToRootViewController(false);
            stage.settle(0.2);
            continue;
        }
        EXPECT_TRUE(ui::AlertView::visibleAlerts().empty()) << "nothing said before the figures stand";
        // The renewal goes in steps, and the test answers them one by one: first the resident,
        // then the default coupon, and the alert comes after both. has_pay at 1 is what ends the
        // free delivery.
        ASSERT_TRUE(
            server.succeedLatest("zop.u.tokenLogin", {{"id", 7}, {"mobile", "13800000000"}, {"has_pay", 1}}));
        stage.settle(0.2);
        // Asked again once the resident is known; null means no coupon, so nothing is taken off
        // the new total.
        ASSERT_TRUE(server.succeedLatest("zop.m.getDefaultHongbao", nullptr));
        stage.settle(0.2);
        auto shown = alert();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title(), "订单金额已更新");
        EXPECT_EQ(shown->message(), "合计¥14.90，请确认后再下单");
        answerAlert("确定");
        // 9.90 is below 39.00, so the fee of 5.00 now applies and the total becomes 14.90, the
        // price the gateway gave in its refusal.
        EXPECT_EQ(screen->delivery_fee(), 5.0);
        EXPECT_EQ(screen->bottomCoinLabel().text(), "¥14.90");
        EXPECT_TRUE(screen->bottomButton().isEnabled());
        screen->buy();
        stage.settle(0.2);
        // The latest placing is also the latest call of all, so the second confirm did send an
        // order, with the renewed figures in its body.
        ASSERT_EQ(placings().back(), server.calls.size() - 1) << "placed again";
        EXPECT_EQ(server.calls.back().body["delivery_fee"], "5.00");
        EXPECT_EQ(server.calls.back().body["price"], "14.90");
    }
}

TEST_F(PlacingTest, AnAnswerWithoutATradeNumberPlacesNothing) {
    signIn();
    auto s = shop(3, "0", "100000");
    auto screen = open(buyNow(s, {{item(31, s, "2.00"), 1}}), address(5));
    chooseSlot(*screen, 60);
    screen->buy();
    stage.settle(0.2);
    // The answer has an order id but no order_md5, the number a payment is made under. The id is
    // not kept either: orderId() stays 0, so the screen does not take the order as placed.
    server.succeed(placings().front(), {{"id", 77}});
    stage.settle(0.2);
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "下单出错了");
    EXPECT_TRUE(screen->bottomButton().isEnabled());
    EXPECT_EQ(screen->orderId(), 0);
}

TEST_F(PlacingTest, TheShortOrderNumberNeedsThirtyTwoCharacters) {
    const std::string md5 = "0123456789abcdef0123456789abcdef";
    // The expected text is characters 8 to 23, counted from 0, in upper case. A number of 31 or 33
    // characters comes back as it was, its case unchanged.
    EXPECT_EQ(Order::shortTradeNumber(md5), "89ABCDEF01234567");
    EXPECT_EQ(Order::productNameForOrderMd5(md5), "Quilvane订单:89ABCDEF01234567");
    EXPECT_EQ(Order::shortTradeNumber(md5.substr(1)), md5.substr(1));
    EXPECT_EQ(Order::shortTradeNumber(md5 + "a"), md5 + "a");
}

// Follows one order through three endings on the same screen: paid, not paid, and confirmed again.
// The pay manager is given the wallet's results directly.
TEST_F(PlacingTest, APaidOrderShowsTheResultAndAnUnpaidOneItsDetail) {
    // Has to come before the confirm: with the key in place the wallet takes the order and waits,
    // so the test can choose the result.
    installWalletKey();
    signIn();
    auto s = shop(3, "0", "100000");
    put(item(31, s, "2.00"), s, 1);
    // Taken from the cart itself, unlike buyNow(), so that placing it has an entry to remove. This
    // copy of the pointer keeps the entry alive once the cart has dropped it.
    const auto entry = ZOPSettings::sharedInstance().shopCar()->shopCarPartners().at(3);
    auto screen = open(entry, address(5));
    chooseSlot(*screen, 60);
    screen->buy();
    stage.settle(0.2);
    server.succeed(placings().front(), {{"id", 77}, {"order_md5", "0123456789abcdef0123456789abcdef"}});
    stage.settle(0.2);
    EXPECT_EQ(screen->orderId(), 77);
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->shopCarPartners().count(3), 0u)
        << "the placed cart entry leaves the cart";
    ASSERT_TRUE(ZOPPayOrder::sharedInstance().order());
    EXPECT_EQ(ZOPPayOrder::sharedInstance().order()->productName, "Quilvane订单:89ABCDEF01234567");
    // 2.00 for the goods and 5.00 for delivery.
    EXPECT_EQ(ZOPPayOrder::sharedInstance().order()->amount, "7.00");

    // Paid: the result screen above the confirmation.
    ZOPPayOrder::sharedInstance().paymentResult(AlixPayResult::fromJson({{"resultStatus", "9000"}}));
    EXPECT_EQ(qvtest::ScreenStage::hudText(*screen), "付款成功，正在处理...");
    stage.settle(1.0);
    auto* result = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->className(), "ZOPPaySuccessViewController");
    EXPECT_EQ(result->properties()["orderId"], 77);

    // Not paid: back to the root, then the order detail.
    stage.navigation().popToViewController(screen.get(), false);
    stage.settle(0.5);
    ZOPPayOrder::sharedInstance().paymentResult(
        AlixPayResult::fromJson({{"resultStatus", "6001"}, {"memo", "用户中途取消"}}));
    // Shown on the window and not on the screen, as the confirmation is popped at the same moment
    // and would take its message with it.
    EXPECT_EQ(windowHud(), "用户中途取消");
    EXPECT_EQ(stage.navigation().viewControllers().size(), 1u) << "popped to the root at once";
    // The detail opens a while after the pop, so the clock has to be moved on before looking for
    // it.
    stage.advance(1.0);
    auto* detail = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->className(), "ZOPOrderViewController");
    EXPECT_EQ(detail->properties()["orderId"], 77);

    // A second confirm on the placed order opens it instead of placing again.
    stage.navigation().popToRootViewController(false);
    stage.settle(0.5);
    // The test's own pointer has kept the popped confirmation alive, with orderId() still at 77.
    // That id is what tells buy() to open the order and send nothing.
    stage.push(screen);
    const auto sent = placings().size();
    screen->buy();
    stage.advance(1.0);
    EXPECT_EQ(placings().size(), sent);
    detail = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->className(), "ZOPOrderViewController");
}

// The total on the screen can change between the confirm and the wallet. The amount to pay has to
// be fixed when the order is sent, or the wallet would charge something other than what the
// gateway recorded.
TEST_F(PlacingTest, TheWalletChargesTheTotalThatWasPlacedEvenIfTheCouponArrivesMeanwhile) {
    installWalletKey();
    signIn();
    auto s = shop(3, "0", "100000");
    put(item(31, s, "20.00"), s, 1);
    // Opened by hand because open() would answer the coupon's question straight away; here that
    // call has to stay unanswered until after the confirm.
    auto screen = std::make_shared<ZOPPlaceOrderViewController>();
    screen->setShopCarPartner(ZOPSettings::sharedInstance().shopCar()->shopCarPartners().at(3));
    stage.push(screen);
    answer("zop.c.getDefaultExpress", address(5));
    chooseSlot(*screen, 60);
    // Confirmed before the default coupon's answer: the order goes without a coupon.
    screen->buy();
    stage.settle(0.2);
    ASSERT_FALSE(placings().empty());
    // Copied out of the call, as later calls may move the list. 20.00 for the goods and 5.00 for
    // delivery make 25.00.
    const std::string placedTotal = server.calls.at(placings().front()).body["price"];
    EXPECT_EQ(placedTotal, "25.00");
    // Comes after the order was sent but before its answer. With 5.00 off, the screen's total
    // would be 20.00, which the wallet must not be asked for.
    answer("zop.m.getDefaultHongbao", {{"id", 9}, {"amount", "5.00"}, {"can_use", 1}});
    server.succeed(placings().front(), {{"id", 78}, {"order_md5", "0123456789abcdef0123456789abcdef"}});
    stage.settle(0.2);
    ASSERT_TRUE(ZOPPayOrder::sharedInstance().order());
    EXPECT_EQ(ZOPPayOrder::sharedInstance().order()->amount, placedTotal)
        << "the wallet is asked for the placed order's amount, not the screen's later total";
}

// The order is placed but WeChat cannot be opened without a prepay id. The order exists all the
// same, so its detail is shown and the resident does not place it a second time.
TEST_F(PlacingTest, AWeChatAnswerWithoutPrepayIdOpensTheUnpaidOrder) {
    signIn();
    auto s = shop(3, "0", "100000");
    auto entry = buyNow(s, {{item(31, s, "2.00"), 1}});
    // The cart holds another item of the same shop, so removing the cart's entry by the shop's id
    // would show up below.
    put(item(32, s, "3.00"), s, 1);
    auto screen = open(entry, address(5));
    screen->didSelectRow(screen->tableView(), {screen->itemsSection() + 1, 1});
    chooseSlot(*screen, 60);
    screen->buy();
    stage.settle(0.2);
    server.succeed(placings().front(), {{"id", 78}, {"order_md5", "abc"}, {"wx_prepay_id", ""}});
    stage.advance(1.0);
    EXPECT_EQ(ZOPSettings::sharedInstance().shopCar()->shopCarPartners().count(3), 1u)
        << "a buy-now entry leaves the cart alone";
    auto* detail = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->className(), "ZOPOrderViewController");
    EXPECT_EQ(detail->properties()["orderId"], 78);

    // Starts from wxparam and adds two fields from the answer: wx_prepay_id, under the name
    // prepay_id, and mch_id.
    const auto params = ZOPWXPayOrder::prepayParams(
        {{"wx_prepay_id", "wx1"}, {"mch_id", "m1"}, {"wxparam", {{"appid", "a"}}}});
    ASSERT_TRUE(params);
    EXPECT_EQ(*params, (Json{{"appid", "a"}, {"prepay_id", "wx1"}, {"mch_id", "m1"}}));
}

// The registry makes the screen from a name and a shop id. The screen finds the cart's entry by
// that id, holds none when the shop is not in the cart, and lets an entry handed over later take
// its place.
TEST_F(PlacingTest, TheConfirmationOpensByNameWithTheCartsEntryOfTheShop) {
    auto s = shop(3, "0", "100000");
    put(item(31, s, "2.00"), s, 1);
    struct Case {
        const char* name;
        std::int64_t partnerId;
        bool handedBuyNow;
    };
    for (const Case c : {Case{"the cart's entry", 3, false}, Case{"a buy-now entry handed", 3, true},
                         Case{"a shop not in the cart", 8, false}}) {
        SCOPED_TRACE(c.name);
        auto screen = ZOPScreenRegistry::shared().makeScreen(ZOPPlaceOrderScreen::kClassName,
                                                             {{"partnerId", c.partnerId}});
        auto* confirmation = dynamic_cast<ZOPPlaceOrderViewController*>(screen.get());
        ASSERT_NE(confirmation, nullptr);
        const auto& entries = ZOPSettings::sharedInstance().shopCar()->shopCarPartners();
        const auto expected = c.partnerId == 3 ? entries.at(3) : nullptr;
        // Compares pointers, not contents: the screen must hold the cart's own entry and not a
        // copy of it.
        EXPECT_EQ(confirmation->shopCarPartner(), expected);
        if (c.handedBuyNow) {
            auto entry = buyNow(s, {{item(32, s, "3.00"), 1}});
            // Handed over through the shared interface, as callers that do not know the screen's
            // class would do it. A screen without that interface would make this cast throw.
            dynamic_cast<ZOPPlaceOrderScreen&>(*screen).setShopCarPartner(entry);
            EXPECT_EQ(confirmation->shopCarPartner(), entry);
            EXPECT_FALSE(entry->isRealShopCar());
        }
    }
}

}  // namespace
