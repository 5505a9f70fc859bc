/*
 * Checks what the order rows show and how tall they say they are, without opening a screen. A test
 * makes an order with makeOrder, changes single fields through a small function, puts it into a
 * cell with setData, and reads the labels back. Heights are asked from the cell classes, because a
 * table needs them before a cell exists. Several tests fill one cell more than once, which proves
 * that old content is replaced. Settings, analytics parameters and the screen size are shared by
 * the whole process, so the OrderRows fixture puts them back after a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/LWDateUtil.h"
#include "app/Foundation/ZOPCellModel.h"
#include "app/Model/ZOPBanner.h"
#include "app/Orders/Public/ZOPOrdersScreens.h"
#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPOrderCodeCell.h"
#include "app/Orders/ZOPOrderDeliverTimeCell.h"
#include "app/Orders/ZOPOrderDetailCell.h"
#include "app/Orders/ZOPOrderExpressCell.h"
#include "app/Orders/ZOPOrderHeaderCell.h"
#include "app/Orders/ZOPOrderKind.h"
#include "app/Orders/ZOPOrderMessageCell.h"
#include "app/Orders/ZOPOrderRefundPriceCell.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Orders/support/OrderFixtures.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// Expected times go through the app's own formatter, so the history tests check which moment
// stands under which title and not how a date is spelt.
std::string at(std::int64_t seconds) {
    return LWDateUtil::dateStringYMDHMSWithSeconds(seconds);
}

// The labels of the history row, as (title, value) pairs in the order shown.
std::vector<ZOPOrderDetailCell::Line> shownLines(const ZOPOrderDetailCell& cell) {
    std::vector<ZOPOrderDetailCell::Line> lines;
    const auto& labels = cell.content().subviews();
    // Labels are read in twos, title first. The condition i + 1 < size keeps the second read
    // inside the list, so an odd label at the end is left out, and an empty list gives no lines.
    for (std::size_t i = 0; i + 1 < labels.size(); i += 2) {
        const auto* title = dynamic_cast<const ui::Label*>(labels[i].get());
        const auto* value = dynamic_cast<const ui::Label*>(labels[i + 1].get());
        // A pair with anything other than two labels is skipped, so a change in the row's
        // structure shows up as missing lines in the caller's comparison.
        if (!title || !value) continue;
        // Lines are 25 points apart, counted by pair: the third pair starts at label 4, and 4 / 2
        // = 2 puts it at 50. A misplaced title is reported, but reading goes on.
        EXPECT_DOUBLE_EQ(title->frame().minY(), 25.0 * static_cast<double>(i / 2));
        lines.push_back({title->text(), value->text()});
    }
    return lines;
}

// Holds the changes to process-wide state that the tests need and undoes them in the destructor,
// which runs even when an ASSERT has ended the test early.
class OrderRows : public ::testing::Test {
  protected:
    ~OrderRows() override {
        // The settings are cleared first and the parameters read again after that. In the other
        // order, the promise text of one test would be loaded once more and reach the next.
        core::Settings::shared().setForTesting({});
        services::Analytics::shared().updateOnlineConfig();
        // No value means the default screen size again, for tests that changed it.
        ui::Screen::setSizeForTesting(std::nullopt);
    }
    // Sets the delivery promise the way the app gets it: a parameters file, a setting that points
    // to the file, and a reload. The three steps must keep this order, since the reload reads what
    // the first two have prepared.
    void setPromise(const std::string& text) {
        const std::string path = core::DataFolder::file("orders-parameters.json");
        // The stream is a temporary, so it is closed at the end of this statement and the whole
        // text is on disk before the reload below.
        std::ofstream(path) << nlohmann::json{{"yhd_expect_time", text}}.dump();
        core::Settings::shared().setForTesting({{"analyticsParametersFile", path}});
        services::Analytics::shared().updateOnlineConfig();
    }
};

TEST_F(OrderRows, TheKindOfAnOrderFollowsItsShopAndFields) {
    struct Case {
        Shop shop;
        bool flashSale, groupBuy, toHome, atShop, retailer;
    };
    // The kinds overlap. A group buy is also a flash sale and to-home, and an outside retailer is
    // also to-home, so code that picks one kind must test the narrower one first.
    for (const Case& c : std::vector<Case>{{Shop::ToHome, false, false, true, false, false},
                                           {Shop::AtShop, false, false, false, true, false},
                                           {Shop::Retailer, false, false, true, false, true},
                                           {Shop::FlashSale, true, false, true, false, false},
                                           {Shop::GroupBuy, true, true, true, false, false}}) {
        const auto kind = ZOPOrderKind::of(*makeOrder(c.shop, "pay"));
        SCOPED_TRACE(ordertest::nameOf(c.shop));
        EXPECT_EQ(kind.flashSale, c.flashSale);
        EXPECT_EQ(kind.groupBuy, c.groupBuy);
        EXPECT_EQ(kind.toHome, c.toHome);
        EXPECT_EQ(kind.atShop, c.atShop);
        EXPECT_EQ(kind.outsideRetailer, c.retailer);
        EXPECT_FALSE(kind.followUp);
    }
    // A flash-sale order is to-home whatever its stored word; a group id without the flash sale is no group
    // buy.
    EXPECT_TRUE(
        ZOPOrderKind::of(*makeOrder(Shop::FlashSale, "pay", [](ZOPOrder& o) { o.rawTohome = "N"; })).toHome);
    EXPECT_FALSE(
        ZOPOrderKind::of(*makeOrder(Shop::ToHome, "pay", [](ZOPOrder& o) { o.groupbuy_id = 3; })).groupBuy);
    // The shop's retailer order loses its kind without a partner, so the kind depends on that
    // object being there, and a null partner must be tolerated.
    EXPECT_FALSE(ZOPOrderKind::of(*makeOrder(Shop::Retailer, "pay", [](ZOPOrder& o) {
                     o.partner = nullptr;
                 })).outsideRetailer);
    auto parent = makeOrder(Shop::FlashSale, "delivered");
    ordertest::addFollowUp(*parent, "pay");
    EXPECT_TRUE(ZOPOrderKind::of(*parent->replenish_order()).followUp);
    // Every state word of the fixtures gives its code.
    const auto& words = ordertest::stateWords();
    // The position of a word in the list is its numeric code: the word at index 3 must give state
    // 3. A word inserted in the middle shifts the codes of those after it.
    for (std::size_t code = 0; code < words.size(); ++code) {
        EXPECT_EQ(makeOrder(Shop::ToHome, words[code])->orderState(), static_cast<std::int64_t>(code))
            << words[code];
    }
}

TEST_F(OrderRows, TheHeaderAddsTheClosingNoteOnlyWhileUnpaid) {
    ZOPOrderHeaderCell cell;
    cell.setData(std::any(makeOrder(Shop::ToHome, "unpay")));
    EXPECT_EQ(cell.textL().text(), "待付款 (如未付款，订单会在下单15分钟后关闭)");
    // The same cell is filled again, so this also proves that the closing note of the unpaid order
    // does not stay behind.
    cell.setData(std::any(makeOrder(Shop::ToHome, "cancel")));
    EXPECT_EQ(cell.textL().text(), "交易关闭，订单已取消");
    EXPECT_EQ(cell.textL().numberOfLines(), 2);
    // An empty std::any is enough here: the header's height is fixed at 50 and must not depend on
    // an order being present.
    EXPECT_DOUBLE_EQ(ZOPOrderHeaderCell::RQCellHeightWithModel({}), 50);
}

TEST_F(OrderRows, TheReceiverRowShowsTheAddressAndForgetsIt) {
    ZOPOrderExpressCell cell;
    cell.setData(std::any(makeOrder(Shop::ToHome, "pay")));
    EXPECT_EQ(cell.nameL().text(), "林晓");
    EXPECT_EQ(cell.mobileL().text(), "13800001234");
    EXPECT_EQ(cell.addressL().text(), "翠苑一区 12幢 2单元 301室");
    // An order without an address, put into a cell that has just shown one. Table rows are reused,
    // so without the clearing one customer's name and address would appear on another order.
    cell.setData(std::any(makeOrder(Shop::ToHome, "pay", [](ZOPOrder& o) { o.express = nullptr; })));
    EXPECT_EQ(cell.nameL().text(), "");
    EXPECT_EQ(cell.addressL().text(), "");
}

// The cases go from the first rule to the last, and the earlier ones keep fields that a later rule
// would also accept. That pins the order of the rules as well as their texts.
TEST_F(OrderRows, TheTimeLineTakesTheFirstRuleThatMatches) {
    struct Case {
        const char* name;
        Shop shop;
        std::function<void(ZOPOrder&)> tweak;
        std::string title;
        std::string time;
    };
    // It is constexpr so that the lambdas below can use its value without a capture.
    constexpr std::int64_t day = ordertest::kCreated + 24 * 3600;  // 2023-11-16 06:13:20 in Beijing
    const std::vector<Case> cases{
        {"to-shop order of any kind", Shop::FlashSale,
         [](ZOPOrder& o) {
             // Both changes are needed: as long as the order counts as a flash sale, it is to-home
             // whatever rawTohome says. With both set it is to-shop, and its expiry day is shown
             // with a two-digit year.
             o.vuz = 0;
             o.rawTohome = "N";
             o.expire_time = ordertest::kCreated;
         },
         "到期时间", "23年11月15日"},
        {"flash sale by courier", Shop::FlashSale, [](ZOPOrder& o) { o.is_express = 1; }, "上门时间",
         "预计2023-11-16送达"},
        {"flash sale without a window", Shop::FlashSale,
         [](ZOPOrder& o) {
             // With no start time the day comes from expire_time, and peisong_shijian is put
             // directly behind it: 11月16日 and 18:00前 become 11月16日18:00前.
             o.expect_time = 0;
             o.expire_time = day;
             o.peisong_shijian = "18:00前";
         },
         "上门时间", "预计11月16日18:00前"},
        {"flash sale without a delivery hour", Shop::FlashSale,
         [](ZOPOrder& o) {
             o.expect_time = 0;
             o.expire_time = day;
         },
         "上门时间", "预计11月16日"},
        {"flash sale with a window", Shop::FlashSale, nullptr, "上门时间", "预计11月16日 06:13~07:13"},
        {"outside retailer", Shop::Retailer, nullptr, "上门时间", "预计3日内送达"},
        {"shop with a window", Shop::ToHome, nullptr, "上门时间", "11月16日 06:13~07:13"},
        {"shop without an end", Shop::ToHome, [](ZOPOrder& o) { o.expect_end_time = 0; }, "上门时间",
         "11月16日 06:13"},
        {"no time at all prints the first day of 1970", Shop::ToHome,
         [](ZOPOrder& o) {
             // A missing time is not treated specially: zero seconds is midnight UTC on 1 January
             // 1970, which is 08:00 in Beijing. The case records this result, so a change to it
             // will be noticed.
             o.expect_time = 0;
             o.expect_end_time = 0;
         },
         "上门时间", "01月01日 08:00"},
    };
    // One cell serves all cases in turn, so a rule that failed to set one of the two labels would
    // show the text of the case before.
    ZOPOrderDeliverTimeCell cell;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell.setData(std::any(makeOrder(c.shop, "pay", c.tweak)));
        EXPECT_EQ(cell.leftL().text(), c.title);
        EXPECT_EQ(cell.rightL().text(), c.time);
    }
    // A configured promise replaces the built-in text for outside retailers. The row is filled
    // again after the change, as a table would do it.
    setPromise("明日达");
    cell.setData(std::any(makeOrder(Shop::Retailer, "pay")));
    EXPECT_EQ(cell.rightL().text(), "明日达");
    // An empty promise counts as none and brings the built-in text back, instead of leaving the
    // label blank.
    setPromise("");
    cell.setData(std::any(makeOrder(Shop::Retailer, "pay")));
    EXPECT_EQ(cell.rightL().text(), "预计3日内送达");
}

TEST_F(OrderRows, TheMessageRowIsAsTallAsItsText) {
    const std::string message(
        "请放在门口的鞋柜上，不要按门铃，家里有刚睡着的小宝宝。如果不在家请打电话给我，谢谢！"
        "另外西红柿请挑熟一点的，鸡蛋请轻拿轻放。");
    const double w = ui::Screen::bounds().width();
    // The expected height is measured with the row's font size, 14, and a width 20 points less
    // than the screen. If the row's font or margins change, this line must change with them.
    const double measured = ui::Font::system(14).boundingSize(message, w - 20).height;
    // Guards the test itself: a text that fitted on one line would not show whether the height
    // follows the wrapping.
    ASSERT_GT(measured, 40) << "the message wraps";
    ZOPOrderMessageCell cell;
    auto order = makeOrder(Shop::ToHome, "pay", [&](ZOPOrder& o) { o.order_message = message; });
    // The 42 points are the part of the row that does not depend on the text. A message measuring
    // 50.4 points would give a row of 92.4 and, by the rounding checked below, a label of 51.
    EXPECT_DOUBLE_EQ(ZOPOrderMessageCell::RQCellHeightWithModel(std::any(order)), measured + 42);
    cell.setData(std::any(order));
    EXPECT_EQ(cell.topLabel().text(), "买家留言:");
    EXPECT_EQ(cell.messageDetailLabel().text(), message);
    // The frame setter rounds up to a whole point.
    EXPECT_DOUBLE_EQ(cell.messageDetailLabel().frame().height(), ceilToPoint(measured));

    auto quiet = makeOrder(Shop::ToHome, "pay");
    EXPECT_DOUBLE_EQ(ZOPOrderMessageCell::RQCellHeightWithModel(std::any(quiet)), 42);
    // Going from a long message to none in the same cell must empty the label and also bring its
    // height down to 0.
    cell.setData(std::any(quiet));
    EXPECT_EQ(cell.messageDetailLabel().text(), "");
    EXPECT_DOUBLE_EQ(cell.messageDetailLabel().frame().height(), 0);
}

TEST_F(OrderRows, TheCodeLineShowsTheCodeInOrangeBesideTheState) {
    ZOPOrderCodeCell cell;
    cell.setData(std::any(makeOrder(Shop::AtShop, "pay")));
    ASSERT_TRUE(cell.leftL().attributedText().has_value());
    const auto& text = *cell.leftL().attributedText();
    EXPECT_EQ(text.string(), "消费码: 5820 1147 3306");
    EXPECT_EQ(text.attributesAt(0).color, ui::Color::rgb255(73, 77, 80));
    // Index 6 lies inside the code: the three characters, the colon and the space of the label
    // take 0 to 4, and the digits begin at 5. Index 0 above stands for the label's own colour.
    EXPECT_EQ(text.attributesAt(6).color, ui::Color::rgb255(255, 120, 0));
    EXPECT_EQ(text.attributesAt(6).font, ui::Font::system(15));
    EXPECT_EQ(cell.rightL().text(), "未消费");
    cell.setData(std::any(makeOrder(Shop::AtShop, "consume", [](ZOPOrder& o) { o.coupon.clear(); })));
    // With an empty coupon the attributed text still exists and holds just the label, so code that
    // reads it needs no special case.
    EXPECT_EQ(cell.leftL().attributedText()->string(), "消费码: ");
    EXPECT_EQ(cell.rightL().text(), "已消费");

    ui::Screen::setSizeForTesting(ui::Size(320, 568));
    // The cell is made after the size is changed, because its labels get their frames on
    // construction. At 320 points no room remains beside the code, and the right label's width
    // must come out as 0, not below it.
    ZOPOrderCodeCell narrow;
    EXPECT_DOUBLE_EQ(narrow.rightL().frame().width(), 0);
}

TEST_F(OrderRows, TheHistoryListsTheTimesThatHappened) {
    using O = ZOPOrder;
    const std::int64_t t = ordertest::kCreated;
    struct Case {
        const char* name;
        Shop shop;
        const char* state;
        std::vector<ZOPOrderDetailCell::Line> lines;
    };
    // The fixture puts the steps of an order 60 seconds apart, so t + 180 is the third step after
    // creation. The same step can have another title: t + 120 is 商家确认时间 for a shop order and 备货时间
    // for a flash sale.
    const std::vector<Case> cases{
        {"unpaid", Shop::ToHome, "unpay", {{"订单编号", "5BE74D18A6C2E93F"}, {"订单生成时间", at(t)}}},
        {"shop order served",
         Shop::ToHome,
         "delivered",
         {{"订单编号", "5BE74D18A6C2E93F"},
          {"订单生成时间", at(t)},
          {"付款时间", at(t + 60)},
          {"商家确认时间", at(t + 120)},
          {"配送时间", at(t + 180)},
          {"确认收货时间", at(t + 240)}}},
        {"flash sale made ready",
         Shop::FlashSale,
         "delivering",
         {{"订单编号", "5BE74D18A6C2E93F"},
          {"订单生成时间", at(t)},
          {"付款时间", at(t + 60)},
          {"备货时间", at(t + 120)}}},
        {"cancelled",
         Shop::AtShop,
         "cancel",
         {{"订单编号", "5BE74D18A6C2E93F"}, {"订单生成时间", at(t)}, {"订单取消时间", at(t + 60)}}},
        {"used at the shop",
         Shop::AtShop,
         "consume",
         {{"订单编号", "5BE74D18A6C2E93F"},
          {"订单生成时间", at(t)},
          {"付款时间", at(t + 60)},
          {"兑换时间", at(t + 120)}}},
        {"refunded after the platform stepped in",
         Shop::ToHome,
         "refunded",
         {{"订单编号", "5BE74D18A6C2E93F"},
          {"订单生成时间", at(t)},
          {"付款时间", at(t + 60)},
          {"申请退款时间", at(t + 120)},
          {"同意退款时间", at(t + 180)},
          {"退款成功时间", at(t + 240)}}},
        {"arbitrating",
         Shop::ToHome,
         "arbitrating",
         {{"订单编号", "5BE74D18A6C2E93F"},
          {"订单生成时间", at(t)},
          {"付款时间", at(t + 60)},
          {"申请退款时间", at(t + 120)},
          {"商户拒绝退款时间", at(t + 180)},
          {"客服介入时间", at(t + 240)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = makeOrder(c.shop, c.state);
        // The lines are checked twice, first as computed from the order and then as read from the
        // labels, so a failure tells whether the rule or the drawing went wrong.
        EXPECT_EQ(ZOPOrderDetailCell::linesFor(*order), c.lines);
        ZOPOrderDetailCell cell;
        cell.setData(std::any(order));
        EXPECT_EQ(shownLines(cell), c.lines);
        EXPECT_DOUBLE_EQ(cell.content().frame().height(), 25.0 * static_cast<double>(c.lines.size()));
        // The row is 12 points taller than its lines: six lines give a content of 150 and a row of
        // 162. Content and row height are computed separately and have to agree.
        EXPECT_DOUBLE_EQ(ZOPOrderDetailCell::RQCellHeightWithModel(std::any(order)),
                         12 + 25.0 * static_cast<double>(c.lines.size()));
    }
    // A follow-up order's time sits between the intervention and the receipt.
    auto parent = makeOrder(Shop::FlashSale, "delivered", [](O& o) { o.arbitrating_time = 1700000500; });
    auto followUp = ordertest::addFollowUp(*parent, "pay");
    const auto lines = ZOPOrderDetailCell::linesFor(*parent);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4].title, "配送时间");
    EXPECT_EQ(lines[5], (ZOPOrderDetailCell::Line{"客服介入时间", at(1700000500)}));
    EXPECT_EQ(lines[6], (ZOPOrderDetailCell::Line{"补货时间", at(followUp->create_time)}));
    EXPECT_EQ(lines[7].title, "确认收货时间");
    // The parent holds this same object, so the change reaches it. A zero time means the step did
    // not happen, and its line disappears: eight lines become seven.
    followUp->create_time = 0;
    EXPECT_EQ(ZOPOrderDetailCell::linesFor(*parent).size(), 7u);
}

// A follow-up created three hours after its parent. Nothing is listed for t + 60, where an
// ordinary order has its payment.
TEST_F(OrderRows, AFollowUpOrdersHistoryHasItsOwnTitles) {
    const std::int64_t t = ordertest::kCreated + 3 * 3600;
    auto flashParent = makeOrder(Shop::FlashSale, "delivered");
    auto flashFollowUp = ordertest::addFollowUp(*flashParent, "delivered");
    const std::vector<ZOPOrderDetailCell::Line> flash{{"补货单编号", "E5F60718293A4B5C"},
                                                      {"补货单生成时间", at(t)},
                                                      {"补货备货时间", at(t + 120)},
                                                      {"补货配送时间", at(t + 180)},
                                                      {"补货确认收货时间", at(t + 240)}};
    EXPECT_EQ(ZOPOrderDetailCell::linesFor(*flashParent->replenish_order()), flash);

    // Made ready by an ordinary shop: no readiness line.
    auto shopParent = makeOrder(Shop::ToHome, "delivered");
    ordertest::addFollowUp(*shopParent, "delivered");
    const std::vector<ZOPOrderDetailCell::Line> shop{{"补货单编号", "E5F60718293A4B5C"},
                                                     {"补货单生成时间", at(t)},
                                                     {"补货配送时间", at(t + 180)},
                                                     {"补货确认收货时间", at(t + 240)}};
    auto shown = shopParent->replenish_order();
    EXPECT_EQ(ZOPOrderDetailCell::linesFor(*shown), shop);
    ZOPOrderDetailCell cell;
    cell.setData(std::any(shown));
    EXPECT_EQ(shownLines(cell), shop);
    // Four lines: 12 + 4 * 25 = 112.
    EXPECT_DOUBLE_EQ(ZOPOrderDetailCell::RQCellHeightWithModel(std::any(shown)), 112);
}

TEST_F(OrderRows, TheHistoryKeepsItsLinesForTheSameOrderObject) {
    auto order = makeOrder(Shop::ToHome, "pay");
    ZOPOrderDetailCell cell;
    cell.setData(std::any(order));
    ASSERT_EQ(shownLines(cell).size(), 3u);
    // The order is changed behind the cell's back. The cell compares the object it was given with
    // the one it holds and skips the rebuild when they are the same, so a caller that edits an
    // order in place will not see the edit here.
    order->cancel_time = ordertest::kCreated + 600;
    cell.setData(std::any(order));
    EXPECT_EQ(shownLines(cell).size(), 3u) << "the same object again changes nothing";
    // The copy has the same id and the same fields, so the only difference left is its address. A
    // rebuild therefore proves that the comparison is by object and not by id.
    auto copy = std::make_shared<ZOPOrder>(*order);
    cell.setData(std::any(copy));
    EXPECT_EQ(shownLines(cell).size(), 4u) << "another object with the same id is shown anew";
    // Four lines have two labels each, which makes 8. If the first three lines had stayed, there
    // would be 14.
    EXPECT_EQ(cell.content().subviews().size(), 8u) << "the earlier lines are gone";
}

TEST_F(OrderRows, TheRefundAmountAndTheBanner) {
    ZOPOrderRefundPriceCell refund;
    // The amount is stored as text, and the closing zero is dropped for display: 36.50 is shown as
    // 36.5.
    refund.setData(
        std::any(makeOrder(Shop::ToHome, "refunded", [](ZOPOrder& o) { o.rawRefund_amount = "36.50"; })));
    EXPECT_EQ(refund.priceLabel().text(), "¥ 36.5");
    EXPECT_DOUBLE_EQ(ZOPOrderRefundPriceCell::RQCellHeightWithModel({}), 40);

    // The height keeps the proportion of 375 to 85 and is rounded to a whole point: 320 * 85 / 375
    // is 72.5 and gives 73, and 414 gives 93.8 and so 94.
    for (const auto& [width, height] :
         std::vector<std::pair<double, double>>{{375, 85}, {320, 73}, {414, 94}}) {
        ui::Screen::setSizeForTesting(ui::Size(width, 667));
        EXPECT_DOUBLE_EQ(ZOPOrderBannerCell::RQCellHeightWithModel({}), height) << width;
        // Made inside the loop, since the picture's frame is set on construction from the screen
        // size in force at that moment.
        ZOPOrderBannerCell banner;
        EXPECT_EQ(banner.imageV().frame(), ui::Rect(0, 0, width, height));
    }
    ui::Screen::setSizeForTesting(std::nullopt);
    ZOPOrderBannerCell banner;
    auto order = makeOrder(Shop::FlashSale, "pay");
    banner.setData(std::any(order));
    // Unlike the header row, which hands the order back at the end of this file, the banner keeps
    // no order. Code that gets an order from a row must expect null here.
    EXPECT_EQ(banner.order(), nullptr) << "the banner only reads the order";
    EXPECT_EQ(banner.imageV().image(), ui::Image::named("default_image3"));
    // It shows only a picture: a screen reader reads the banner's title.
    banner.setData(std::any(makeOrder(Shop::FlashSale, "pay", [](ZOPOrder& o) {
        o.payokbanner = std::make_shared<ZOPBanner>();
        o.payokbanner->title = "下单有礼";
    })));
    EXPECT_EQ(ui::accessibilityLabel(banner), "下单有礼");
}

TEST_F(OrderRows, RowDescriptionsNameTheRowsByClass) {
    // The row models below know their cell just by its class name, so the registration has to come
    // before a cell is asked for.
    registerOrdersScreens();
    auto order = makeOrder(Shop::ToHome, "unpay");
    ui::TableView table(ui::Rect(0, 0, 375, 600));
    ZOPCellModel header(ZOPOrderHeaderCell::kClassName, std::any(order));
    // The height is available from the model before a cell has been made, as a table needs it for
    // its layout.
    EXPECT_DOUBLE_EQ(header.cellHeight(), 50);
    const auto made = header.cellWithTableView(table);  // the row lives as long as this holds it
    auto* cell = dynamic_cast<ZOPOrderHeaderCell*>(made.get());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->order(), order);
    ZOPCellModel history(ZOPOrderDetailCell::kClassName, std::any(order));
    // An unpaid order has two history lines, its number and its creation time: 12 + 2 * 25 = 62.
    EXPECT_DOUBLE_EQ(history.cellHeight(), 62);
}

}  // namespace
