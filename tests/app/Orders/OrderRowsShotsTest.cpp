/*
 * Draws order rows in chosen states and writes them as pictures, so that a person or a later
 * comparison can look at the layout. A test builds orders from the shared fixtures, hands them to
 * a Panel, and ends with write, which gives the picture its name. Panel fills a cell, asks the
 * cell's class how tall it is for that order, and puts the two together in its stack. What the
 * tests check is that the picture could be written; the texts and sizes are checked in
 * OrderRowsTest.cpp.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "app/Orders/ZOPOrderBannerCell.h"
#include "app/Orders/ZOPOrderCodeCell.h"
#include "app/Orders/ZOPOrderDeliverTimeCell.h"
#include "app/Orders/ZOPOrderDetailCell.h"
#include "app/Orders/ZOPOrderExpressCell.h"
#include "app/Orders/ZOPOrderHeaderCell.h"
#include "app/Orders/ZOPOrderInfoCell.h"
#include "app/Orders/ZOPOrderMessageCell.h"
#include "app/Orders/ZOPOrderRefundPriceCell.h"
#include "app/Orders/ZOPOrderReplenishCell.h"
#include "app/Orders/ZOPOrderTohomeStateCell.h"
#include "app/Orders/ZOPOrderVUZStateCell.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/Orders/support/RowStack.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// Rows stacked 8 points apart on the screen background, each as tall as it says for its order.
class Panel {
  public:
    // The cell class is named by the caller, as in add<ZOPOrderCodeCell>(order). It must have a
    // default constructor, setData, and a static RQCellHeightWithModel that takes the same
    // std::any.
    template <class Cell>
    void add(const std::shared_ptr<ZOPOrder>& order) {
        auto cell = std::make_shared<Cell>();
        // The data goes in before the background is looked at, so a colour that a cell sets while
        // filling itself is kept.
        cell->setData(std::any(order));
        // A cell left clear would let the stack's own background through and its edges would be
        // lost, so it is painted white here.
        if (cell->backgroundColor() == ui::Color::clear()) cell->setBackgroundColor(ui::Color::white());
        // The height comes from the class and not from the cell's frame, so a wrong height formula
        // shows up in the picture as clipped text or a gap.
        rows_.place(cell, Cell::RQCellHeightWithModel(std::any(order)));
    }
    bool write(const std::string& name) const { return rows_.write(name); }

  private:
    ordertest::RowStack rows_{0, 8, 0};
};

// The suite name Shots is also used by OrderScreenShotsTest.cpp, so the part after it must stay
// different from the names there.
TEST(Shots, OrdersDetailRows) {
    Panel panel;
    panel.add<ZOPOrderHeaderCell>(makeOrder(Shop::ToHome, "unpay"));
    panel.add<ZOPOrderHeaderCell>(makeOrder(Shop::ToHome, "refunddeny"));
    panel.add<ZOPOrderExpressCell>(makeOrder(Shop::ToHome, "pay"));
    panel.add<ZOPOrderCodeCell>(makeOrder(Shop::AtShop, "pay"));
    // With the coupon cleared, the row shows its label with no digits after it, beside the used
    // state.
    panel.add<ZOPOrderCodeCell>(makeOrder(Shop::AtShop, "consume", [](ZOPOrder& o) { o.coupon.clear(); }));
    panel.add<ZOPOrderMessageCell>(makeOrder(Shop::ToHome, "pay", [](ZOPOrder& o) {
        o.order_message =
            "请放在门口的鞋柜上，不要按门铃，家里有刚睡着的小宝宝。如果不在家请打电话给我，谢谢！"
            "另外西红柿请挑熟一点的，鸡蛋请轻拿轻放。";
    }));
    // The counterpart of the long message above: with no message, the row shrinks to its fixed 42
    // points.
    panel.add<ZOPOrderMessageCell>(makeOrder(Shop::ToHome, "pay"));
    panel.add<ZOPOrderRefundPriceCell>(
        makeOrder(Shop::ToHome, "refunded", [](ZOPOrder& o) { o.rawRefund_amount = "36.5"; }));
    panel.add<ZOPOrderBannerCell>(makeOrder(Shop::FlashSale, "pay"));
    EXPECT_TRUE(panel.write("orders_detail_rows"));
}

TEST(Shots, OrdersTimeLines) {
    constexpr std::int64_t day = ordertest::kCreated + 24 * 3600;
    Panel panel;
    // The seven rows follow different rules for the time text: to-shop expiry, courier, expiry day
    // with an hour, flash-sale window, outside retailer, shop window, and a shop's start without
    // an end.
    panel.add<ZOPOrderDeliverTimeCell>(makeOrder(Shop::AtShop, "pay"));
    panel.add<ZOPOrderDeliverTimeCell>(
        makeOrder(Shop::FlashSale, "pay", [](ZOPOrder& o) { o.is_express = 1; }));
    panel.add<ZOPOrderDeliverTimeCell>(makeOrder(Shop::FlashSale, "pay", [](ZOPOrder& o) {
        o.expect_time = 0;
        // The lambda can read day without capturing it because day is constexpr and only its value
        // is used. Making it an ordinary variable would need a capture.
        o.expire_time = day;
        o.peisong_shijian = "18:00前";
    }));
    panel.add<ZOPOrderDeliverTimeCell>(makeOrder(Shop::FlashSale, "pay"));
    panel.add<ZOPOrderDeliverTimeCell>(makeOrder(Shop::Retailer, "pay"));
    panel.add<ZOPOrderDeliverTimeCell>(makeOrder(Shop::ToHome, "pay"));
    panel.add<ZOPOrderDeliverTimeCell>(
        makeOrder(Shop::ToHome, "pay", [](ZOPOrder& o) { o.expect_end_time = 0; }));
    EXPECT_TRUE(panel.write("orders_time_lines"));
}

TEST(Shots, OrdersHistory) {
    Panel panel;
    panel.add<ZOPOrderDetailCell>(makeOrder(Shop::ToHome, "unpay"));
    auto parent = makeOrder(Shop::FlashSale, "delivered");
    // The follow-up must be attached before the parent is drawn, since the parent's history gains
    // a line for it.
    ordertest::addFollowUp(*parent, "delivered", 2);
    panel.add<ZOPOrderDetailCell>(parent);
    // The follow-up is an order of its own and is drawn with its own set of titles.
    panel.add<ZOPOrderDetailCell>(parent->replenish_order());
    panel.add<ZOPOrderDetailCell>(makeOrder(Shop::ToHome, "arbitrating"));
    EXPECT_TRUE(panel.write("orders_history"));
}

TEST(Shots, OrdersInfoCells) {
    Panel flash;
    flash.add<ZOPOrderInfoCell>(makeOrder(ordertest::OrderShape{
        Shop::FlashSale, "delivering2", 2, [](ZOPOrder& o) { o.hongbao_amount = "3.5"; }}));
    flash.add<ZOPOrderInfoCell>(makeOrder(Shop::GroupBuy, "consume"));
    EXPECT_TRUE(flash.write("orders_info_flashsale"));

    // A fresh Panel starts a new picture; the rows placed in the earlier one stay there.
    Panel shop;
    shop.add<ZOPOrderInfoCell>(makeOrder(
        ordertest::OrderShape{Shop::ToHome, "pay", 2, [](ZOPOrder& o) { o.delivery_fee = "0.00"; }}));
    shop.add<ZOPOrderInfoCell>(
        makeOrder(Shop::AtShop, "delivered", [](ZOPOrder& o) { o.user_complain_time = 1; }));
    EXPECT_TRUE(shop.write("orders_info_shop"));

    Panel retailer;
    retailer.add<ZOPOrderInfoCell>(makeOrder(Shop::Retailer, "refunddeny"));
    retailer.add<ZOPOrderInfoCell>(makeOrder(Shop::Retailer, "cancel"));
    auto parent = makeOrder(Shop::FlashSale, "delivered");
    ordertest::addFollowUp(*parent, "delivering2", 2);
    retailer.add<ZOPOrderInfoCell>(parent->replenish_order());
    EXPECT_TRUE(retailer.write("orders_info_retailer_followup"));
}

TEST(Shots, OrdersProgress) {
    Panel panel;
    for (const char* state : {"pay", "delivering", "delivered"}) {
        // The time is zeroed for the three states alike, including delivered, so these rows show
        // the progress of an order that has no delivering2_time.
        panel.add<ZOPOrderTohomeStateCell>(
            makeOrder(Shop::ToHome, state, [](ZOPOrder& o) { o.delivering2_time = 0; }));
    }
    // The same delivering state as in the loop, but with delivering2_time set ten minutes after
    // creation, so the picture holds both variants.
    panel.add<ZOPOrderTohomeStateCell>(makeOrder(
        Shop::ToHome, "delivering", [](ZOPOrder& o) { o.delivering2_time = ordertest::kCreated + 600; }));
    // This row is drawn for delivering2 as a state of its own, where the loop above goes from
    // delivering straight to delivered.
    for (const char* state : {"pay", "delivering", "delivering2", "delivered"}) {
        panel.add<ZOPOrderVUZStateCell>(makeOrder(Shop::FlashSale, state));
    }
    EXPECT_TRUE(panel.write("orders_progress"));
}

TEST(Shots, OrdersReplenish) {
    Panel panel;
    auto parent = makeOrder(Shop::FlashSale, "delivered");
    ordertest::addFollowUp(*parent, "delivering", 3);
    panel.add<ZOPOrderReplenishCell>(parent);
    auto bare = makeOrder(Shop::FlashSale, "delivered");
    // The last argument is 0 here and 3 above, which puts the row's emptiest form under a filled
    // one.
    ordertest::addFollowUp(*bare, "pay", 0);
    panel.add<ZOPOrderReplenishCell>(bare);
    EXPECT_TRUE(panel.write("orders_replenish"));
}

}  // namespace
