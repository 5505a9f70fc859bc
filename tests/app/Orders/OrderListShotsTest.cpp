#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Manager/ZOPSettings.h"
#include "app/Orders/ZOPConsumptionCell.h"
#include "app/Orders/ZOPToHomeOrderCell.h"
#include "app/Orders/ZOPToShopeOrderCell.h"
#include "platform/core/RunLoop.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/Orders/support/RowStack.h"

namespace {

using ordertest::makeOrder;
using ordertest::Shop;

// Order rows stacked as a list shows them, each as tall as it says for its order.
class ListPanel {
  public:
    void addToHome(const std::shared_ptr<ZOPOrder>& order) {
        add<ZOPToHomeOrderCell>(order, ZOPToHomeOrderCell::RQCellHeightWithModel(*order));
    }
    void addToShop(const std::shared_ptr<ZOPOrder>& order) {
        add<ZOPToShopeOrderCell>(order, ZOPToShopeOrderCell::RQCellHeightWithModel(*order));
    }
    void addCode(const std::shared_ptr<ZOPOrder>& order) {
        add<ZOPConsumptionCell>(order, ZOPConsumptionCell::RQCellHeight());
    }
    bool write(const std::string& name) const { return rows_.write(name); }

  private:
    template <class Cell>
    void add(const std::shared_ptr<ZOPOrder>& order, double height) {
        auto cell = std::make_shared<Cell>();
        cell->setOrder(order);
        rows_.place(cell, height);
    }

    ordertest::RowStack rows_{12, 0, 12};
};

TEST(Shots, OrdersListToHomeRows) {
    ListPanel panel;
    panel.addToHome(makeOrder(ordertest::OrderShape{Shop::ToHome, "unpay", 2}));
    panel.addToHome(makeOrder(Shop::Retailer, "delivering"));
    panel.addToHome(makeOrder(Shop::FlashSale, "delivering2", [](ZOPOrder& o) { o.is_express = 1; }));
    panel.addToHome(makeOrder(Shop::ToHome, "delivered"));
    panel.addToHome(makeOrder(Shop::FlashSale, "refundreq"));
    panel.addToHome(makeOrder(Shop::GroupBuy, "cancel"));
    EXPECT_TRUE(panel.write("orders_list_tohome"));
}

TEST(Shots, OrdersListToShopRows) {
    ListPanel panel;
    panel.addToShop(makeOrder(Shop::AtShop, "unpay"));
    panel.addToShop(makeOrder(ordertest::OrderShape{Shop::AtShop, "pay", 2}));
    panel.addToShop(makeOrder(Shop::AtShop, "consume"));
    panel.addToShop(makeOrder(Shop::AtShop, "refunded"));
    EXPECT_TRUE(panel.write("orders_list_toshop"));
}

TEST(Shots, OrdersListCodeRows) {
    core::RunLoop::main().setEpochSeconds(ordertest::kCreated + 3600);
    ListPanel panel;
    panel.addCode(makeOrder(Shop::AtShop, "pay"));
    panel.addCode(makeOrder(Shop::AtShop, "pay", [](ZOPOrder& o) {
        o.expire_time = ordertest::kCreated;
        o.orderdetails.front()->team->title = "双人下午茶套餐（含两杯现磨咖啡与当日甜点任选两份）";
    }));
    panel.addCode(makeOrder(Shop::AtShop, "consume"));
    panel.addCode(makeOrder(Shop::AtShop, "refunded"));
    EXPECT_TRUE(panel.write("orders_list_codes"));
}

}  // namespace
