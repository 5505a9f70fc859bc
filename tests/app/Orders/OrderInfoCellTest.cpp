#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Model/ZOPPartner.h"
#include "app/Orders/ZOPOrderBaseCellDelegate.h"
#include "app/Orders/ZOPOrderInfoCell.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// Records each call the order block makes, by name.
struct Recorder : ZOPOrderBaseCellDelegate {
    std::vector<std::string> calls;
    std::int64_t lastOrder = 0;
    void note(const std::string& name, const ZOPOrder& order) {
        calls.push_back(name);
        lastOrder = order.id;
    }
    void orderCellShowPartner(const ZOPOrder& o) override { note("showPartner", o); }
    void orderCellShowVUZ(const ZOPOrder& o) override { note("showVUZ", o); }
    void orderCellContactPartner(const ZOPOrder& o) override { note("contactPartner", o); }
    void orderCellContactSteward(const ZOPOrder& o) override { note("contactSteward", o); }
    void orderCellContactService(const ZOPOrder& o) override { note("contactService", o); }
    void orderCellComplaintShop(const ZOPOrder& o) override { note("complaint", o); }
    void orderCellRefund(const ZOPOrder& o) override { note("refund", o); }
    void orderCellIntervention(const ZOPOrder& o) override { note("intervention", o); }
    void orderCellAfterSale(const ZOPOrder& o) override { note("afterSale", o); }
    void orderCellExpress(const ZOPOrder& o) override { note("express", o); }
    void orderTeamViewWithTeam(const std::shared_ptr<ZOPTeam>& team) override {
        calls.push_back("team:" + (team ? team->title : std::string()));
    }
};

std::vector<std::string> titles(const ZOPOrderInfoCell& cell) {
    std::vector<std::string> out;
    for (const auto& button : cell.buttons()) out.push_back(button->currentTitle());
    return out;
}

double width() {
    return ui::Screen::bounds().width();
}

using Titles = std::vector<std::string>;
const std::string kService = "联系客服", kPartner = "联系商家", kSteward = "联系管家", kRefund = "申请退款",
                  kAfterSale = "申请售后", kIntervene = "客服介入", kExpress = "查看物流";

TEST(ZOPOrderInfoCell, TheFlashSaleBarFollowsTheStateAndTheFollowUpMark) {
    struct Case {
        std::string state;
        Titles ordinary;
        Titles followUp;
    };
    const std::vector<Case> cases{
        {"unpay", {kService}, {kService}},
        {"pay", {kRefund, kService}, {kService}},
        {"delivering", {kService}, {kService}},
        {"delivering2", {kAfterSale, kService, kSteward}, {kService, kSteward}},
        {"delivered", {kService, kSteward}, {kService, kSteward}},
        {"consume", {}, {}},
        {"cancel", {kService}, {kService}},
        {"refundreq", {}, {}},
        {"refunddeny", {}, {}},
        {"refunding", {kService}, {kService}},
        {"refunded", {kService}, {kService}},
        {"userappraised", {kService, kSteward}, {kService, kSteward}},
        {"arbitrating", {kService, kSteward}, {kService, kSteward}},
        {"replenishing", {kService, kSteward}, {kService, kSteward}},
        {"lost", {}, {}},
    };
    ZOPOrderInfoCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        for (const bool followUp : {false, true}) {
            cell.setData(std::any(
                makeOrder(Shop::FlashSale, c.state, [&](ZOPOrder& o) { o.isReplenish = followUp; })));
            EXPECT_EQ(titles(cell), followUp ? c.followUp : c.ordinary) << "follow-up " << followUp;
            EXPECT_FALSE(cell.bottomView().isHidden()) << "a flash-sale bar is always there, if empty";
        }
    }
    // By courier the last button follows the parcel; to-home does not matter.
    cell.setData(std::any(makeOrder(Shop::FlashSale, "delivered", [](ZOPOrder& o) { o.is_express = 1; })));
    EXPECT_EQ(titles(cell), (Titles{kService, kExpress}));
    cell.setData(std::any(makeOrder(Shop::GroupBuy, "delivering2", [](ZOPOrder& o) { o.is_express = 1; })));
    EXPECT_EQ(titles(cell), (Titles{kAfterSale, kService, kExpress}));
}

TEST(ZOPOrderInfoCell, TheShopBarFollowsTheStateAndTheRetailer) {
    struct Case {
        std::string state;
        Titles shop;
        Titles retailer;  // nullopt-like: empty with hidden bar checked below
    };
    const std::vector<Case> cases{
        {"unpay", {kPartner}, {}},
        {"pay", {kRefund, kPartner}, {kExpress}},
        {"delivering", {kRefund, kPartner}, {kExpress}},
        {"delivering2", {}, {}},
        {"delivered", {kPartner}, {kExpress}},
        {"consume", {kPartner}, {}},
        {"cancel", {kPartner}, {}},
        {"refundreq", {kPartner}, {kExpress}},
        {"refunddeny", {kIntervene, kPartner}, {kIntervene, kExpress}},
        {"refunding", {kPartner}, {kExpress}},
        {"refunded", {kPartner}, {kExpress}},
        {"userappraised", {kPartner}, {kExpress}},
        {"arbitrating", {kPartner}, {kExpress}},
        {"replenishing", {}, {}},
        {"lost", {}, {}},
    };
    ZOPOrderInfoCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        for (const Shop shop : {Shop::ToHome, Shop::AtShop}) {
            auto order = makeOrder(shop, c.state);
            cell.setData(std::any(order));
            EXPECT_EQ(titles(cell), c.shop) << ordertest::nameOf(shop);
            EXPECT_FALSE(cell.bottomView().isHidden());
        }
        // Once sent, a retailer's order also offers its refund; the other fields change nothing.
        auto order = makeOrder(Shop::Retailer, c.state, [](ZOPOrder& o) { o.delivering2_time = 0; });
        cell.setData(std::any(order));
        EXPECT_EQ(titles(cell), c.retailer);
        const bool hidden = c.state == "unpay" || c.state == "consume" || c.state == "cancel";
        EXPECT_EQ(cell.bottomView().isHidden(), hidden);
    }
    for (const char* state : {"pay", "delivering"}) {
        cell.setData(std::any(makeOrder(Shop::Retailer, state, [](ZOPOrder& o) {
            o.delivering2_time = 1;
            o.rawTohome = "N";
            o.is_express = 1;
        })));
        EXPECT_EQ(titles(cell), (Titles{kRefund, kExpress})) << state;
    }
}

TEST(ZOPOrderInfoCell, ButtonsSpreadAcrossTheBarAndReportTheirAction) {
    const double w = width();
    struct Case {
        Shop shop;
        std::string state;
        std::function<void(ZOPOrder&)> tweak;
        std::vector<double> xs;
        double buttonWidth;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {Shop::ToHome, "delivered", nullptr, {10}, w - 20, {"contactPartner"}},
        {Shop::ToHome,
         "refunddeny",
         nullptr,
         {10, (w - 30) / 2 + 20},
         (w - 30) / 2,
         {"intervention", "contactPartner"}},
        {Shop::ToHome, "pay", nullptr, {10, (w - 30) / 2 + 20}, (w - 30) / 2, {"refund", "contactPartner"}},
        {Shop::FlashSale,
         "delivering2",
         nullptr,
         {10, (w - 40) / 3 + 20, 2 * (w - 40) / 3 + 30},
         (w - 40) / 3,
         {"afterSale", "contactService", "contactSteward"}},
        {Shop::Retailer, "delivered", nullptr, {10}, w - 20, {"express"}},
    };
    auto recorder = std::make_shared<Recorder>();
    ZOPOrderInfoCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(ordertest::nameOf(c.shop) + "/" + c.state);
        auto order = makeOrder(c.shop, c.state, c.tweak);
        cell.setData(std::any(order));
        cell.setDelegate(recorder);
        ASSERT_EQ(cell.buttons().size(), c.xs.size());
        recorder->calls.clear();
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            const auto& button = *cell.buttons()[i];
            EXPECT_NEAR(button.frame().minX(), c.xs[i], 1e-9) << i;
            EXPECT_NEAR(button.frame().width(), c.buttonWidth, 1e-9) << i;
            EXPECT_DOUBLE_EQ(button.frame().minY(), 12);
            EXPECT_DOUBLE_EQ(button.frame().height(), 36);
            EXPECT_DOUBLE_EQ(button.layer().cornerRadius(), 5);
            cell.buttons()[i]->sendActionsForControlEvents(ui::TouchUpInside);
        }
        EXPECT_EQ(recorder->calls, c.calls);
        EXPECT_EQ(recorder->lastOrder, order->id);
    }
    // The header opens the shop or the flash sale; a gone delegate hears nothing and nothing breaks.
    recorder->calls.clear();
    cell.setData(std::any(makeOrder(Shop::FlashSale, "pay")));
    cell.shopNameBtn().sendActionsForControlEvents(ui::TouchUpInside);
    cell.setData(std::any(makeOrder(Shop::ToHome, "pay")));
    cell.shopNameBtn().sendActionsForControlEvents(ui::TouchUpInside);
    cell.complaintBtn().sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"showVUZ", "showPartner", "complaint"}));
    recorder.reset();
    cell.buttons().front()->sendActionsForControlEvents(ui::TouchUpInside);
}

TEST(ZOPOrderInfoCell, AnItemLineTapReachesTheDelegate) {
    qvtest::ScreenStage stage;
    auto recorder = std::make_shared<Recorder>();
    auto cell = std::make_shared<ZOPOrderInfoCell>();
    cell->setFrame(ui::Rect(0, 0, width(), 400));
    stage.root()->view()->addSubview(cell);
    cell->setData(std::any(makeOrder(ordertest::OrderShape{Shop::ToHome, "pay", 2})));
    cell->setDelegate(recorder);
    stage.settle();
    ASSERT_EQ(cell->teamViews().currentTeamViews().size(), 2u);
    ASSERT_TRUE(host::TestDriver::tap(*cell->teamViews().currentTeamViews()[1]));
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"team:土鸡蛋 10枚装"}));
}

TEST(ZOPOrderInfoCell, MoneyRowsStackUnderTheLines) {
    struct Case {
        const char* name;
        Shop shop;
        std::function<void(ZOPOrder&)> tweak;
        std::string coupon;  // "" when the row is hidden
        std::string fee;     // "" when the row is hidden
        std::string paid;
    };
    const std::vector<Case> cases{
        {"coupon and fee", Shop::ToHome, [](ZOPOrder& o) { o.hongbao_amount = "3.5"; }, "-¥3.50", "￥5.00",
         "¥36.5"},
        {"whole coupon", Shop::ToHome, [](ZOPOrder& o) { o.hongbao_amount = "5"; }, "-¥5.00", "￥5.00",
         "¥36.5"},
        {"zero coupon", Shop::ToHome, [](ZOPOrder& o) { o.hongbao_amount = "0"; }, "", "￥5.00", "¥36.5"},
        {"free as 0", Shop::ToHome, [](ZOPOrder& o) { o.delivery_fee = "0"; }, "", "免费", "¥36.5"},
        {"free as 0.00", Shop::FlashSale, [](ZOPOrder& o) { o.delivery_fee = "0.00"; }, "", "免费", "¥36.5"},
        {"flash sale whatever its word", Shop::FlashSale, [](ZOPOrder& o) { o.rawTohome = "N"; }, "",
         "￥5.00", "¥36.5"},
        {"at the shop", Shop::AtShop, [](ZOPOrder& o) { o.rawPrice = "12.50"; }, "", "", "¥12.5"},
        {"no price", Shop::AtShop, [](ZOPOrder& o) { o.rawPrice.clear(); }, "", "", "¥"},
    };
    ZOPOrderInfoCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = makeOrder(ordertest::OrderShape{c.shop, "delivered", 2, c.tweak});
        cell.setData(std::any(order));
        double y = 56 + 140;
        EXPECT_DOUBLE_EQ(cell.teamViews().frame().height(), 140);
        EXPECT_EQ(cell.hongbaoView().isHidden(), c.coupon.empty());
        if (!c.coupon.empty()) {
            EXPECT_EQ(cell.hongbaoL().text(), c.coupon);
            EXPECT_DOUBLE_EQ(cell.hongbaoView().frame().minY(), y);
            y += 35;
        }
        EXPECT_EQ(cell.peisongfeiView().isHidden(), c.fee.empty());
        if (!c.fee.empty()) {
            EXPECT_EQ(cell.peisongfeiL().text(), c.fee);
            EXPECT_DOUBLE_EQ(cell.peisongfeiView().frame().minY(), y);
            y += 35;
        }
        EXPECT_FALSE(cell.priceView().isHidden());
        EXPECT_EQ(cell.priceL().text(), c.paid);
        EXPECT_DOUBLE_EQ(cell.priceView().frame().minY(), y);
        y += 35;
        EXPECT_DOUBLE_EQ(cell.bottomView().frame().minY(), y);
        EXPECT_DOUBLE_EQ(ZOPOrderInfoCell::RQCellHeightWithModel(std::any(order)), y + 59);
    }
    // A follow-up order shows no money and no line under its last item; no items leave the header alone.
    auto followUp = makeOrder(ordertest::OrderShape{Shop::FlashSale, "pay", 2, [](ZOPOrder& o) {
                                                        o.isReplenish = true;
                                                        o.hongbao_amount = "2";
                                                    }});
    cell.setData(std::any(followUp));
    for (auto* row : {&cell.hongbaoView(), &cell.peisongfeiView(), &cell.priceView()})
        EXPECT_TRUE(row->isHidden());
    EXPECT_DOUBLE_EQ(cell.bottomView().frame().minY(), 196);
    EXPECT_DOUBLE_EQ(ZOPOrderInfoCell::RQCellHeightWithModel(std::any(followUp)), 56 + 140 + 59);
    auto empty = makeOrder(ordertest::OrderShape{Shop::AtShop, "pay", 0});
    cell.setData(std::any(empty));
    EXPECT_DOUBLE_EQ(cell.teamViews().frame().height(), 0);
    EXPECT_DOUBLE_EQ(cell.priceView().frame().minY(), 56);
}

TEST(ZOPOrderInfoCell, TheRowHeightLeavesOutTheHiddenBarOnly) {
    struct Case {
        Shop shop;
        std::string state;
        double height;
    };
    const std::vector<Case> cases{
        {Shop::Retailer, "unpay", 56 + 70 + 35 + 35},
        {Shop::Retailer, "consume", 56 + 70 + 35 + 35},
        {Shop::Retailer, "cancel", 56 + 70 + 35 + 35},
        {Shop::Retailer, "pay", 56 + 70 + 35 + 35 + 59},
        {Shop::FlashSale, "consume", 56 + 70 + 35 + 35 + 59},
        {Shop::FlashSale, "refundreq", 56 + 70 + 35 + 35 + 59},
        {Shop::AtShop, "cancel", 56 + 70 + 35 + 59},
    };
    ZOPOrderInfoCell cell;
    for (const auto& c : cases) {
        auto order = makeOrder(c.shop, c.state);
        EXPECT_DOUBLE_EQ(ZOPOrderInfoCell::RQCellHeightWithModel(std::any(order)), c.height)
            << ordertest::nameOf(c.shop) << "/" << c.state;
        cell.setData(std::any(order));
        const double shown = cell.bottomView().isHidden() ? cell.bottomView().frame().minY()
                                                          : cell.bottomView().frame().maxY();
        EXPECT_DOUBLE_EQ(shown, c.height);
    }
}

TEST(ZOPOrderInfoCell, TheHeaderNamesTheShopAndOffersAComplaint) {
    const double w = width();
    const double arrow = ui::Image::named("icon_right_more").size().width;
    struct Case {
        const char* name;
        Shop shop;
        std::string state;
        std::function<void(ZOPOrder&)> tweak;
        std::string title;
        bool complaint;
    };
    const std::vector<Case> cases{
        {"flash sale", Shop::FlashSale, "delivered", nullptr, "特卖到家", false},
        {"group buy", Shop::GroupBuy, "delivered", nullptr, "邻里团", false},
        {"paid shop order", Shop::ToHome, "pay", nullptr, "翠苑鲜果铺", true},
        {"unpaid shop order", Shop::ToHome, "unpay", nullptr, "翠苑鲜果铺", false},
        {"retailer", Shop::Retailer, "delivered", nullptr, "一号生鲜", false},
        {"without a shop", Shop::ToHome, "pay", [](ZOPOrder& o) { o.partner = nullptr; }, "", true},
    };
    ZOPOrderInfoCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell.setData(std::any(makeOrder(c.shop, c.state, c.tweak)));
        EXPECT_EQ(cell.shopNameL().text(), c.title);
        EXPECT_EQ(cell.complaintBtn().isHidden(), !c.complaint);
        if (c.complaint) {
            EXPECT_DOUBLE_EQ(cell.shopNameBtn().frame().width(), w - 70);
            const double text = c.title.empty() ? 0 : ui::Font::system(14).widthOfText(c.title);
            EXPECT_DOUBLE_EQ(cell.shopNameL().frame().width(), ceilToPoint(text));
            EXPECT_DOUBLE_EQ(cell.accessory().frame().minX(), cell.shopNameL().frame().maxX() + 6);
        } else {
            EXPECT_DOUBLE_EQ(cell.shopNameBtn().frame().width(), w - 10);
            EXPECT_DOUBLE_EQ(cell.shopNameL().frame().width(), w - 10 - arrow - 10);
            EXPECT_DOUBLE_EQ(cell.accessory().frame().maxX(), w - 10);
        }
    }
    // A long name stops before the arrow's room.
    const std::string longName(60, 'W');
    cell.setData(std::any(makeOrder(Shop::ToHome, "pay", [&](ZOPOrder& o) { o.partner->title = longName; })));
    EXPECT_DOUBLE_EQ(cell.shopNameL().frame().width(), w - 70 - arrow - 10);
    // A complained order shows the disabled title at its next showing.
    auto order = makeOrder(Shop::ToHome, "delivered");
    cell.setData(std::any(order));
    EXPECT_TRUE(cell.complaintBtn().isEnabled());
    EXPECT_EQ(cell.complaintBtn().currentTitle(), "投诉");
    order->user_complain_time = ordertest::kCreated + 900;
    EXPECT_TRUE(cell.complaintBtn().isEnabled());
    cell.setData(std::any(order));
    EXPECT_FALSE(cell.complaintBtn().isEnabled());
    EXPECT_EQ(cell.complaintBtn().currentTitle(), "已投诉");
    EXPECT_DOUBLE_EQ(cell.complaintBtn().titleEdgeInsets().top, 28);
    EXPECT_DOUBLE_EQ(cell.complaintBtn().imageEdgeInsets().right,
                     -ui::Font::system(12).widthOfText("已投诉"));
}

}  // namespace
