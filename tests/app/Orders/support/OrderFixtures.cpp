/*
 * Builds order models in memory, with no server involved. A shape selects a shop, whose fields
 * decide whether the order gets a coupon or a delivery window; the state word selects which event
 * times are filled, and the tweak has the last word. Follow-up orders go through the same builder
 * and are then given their own creation time and attached to the parent order.
 */
#include "tests/app/Orders/support/OrderFixtures.h"

#include <algorithm>
#include <map>

#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPOrderDetail.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"

namespace ordertest {

namespace {

constexpr std::int64_t kMinute = 60;

const char* const kItems[] = {"有机西红柿 500g", "土鸡蛋 10枚装", "精品五常大米 5kg", "纯牛奶 250ml×12"};

std::shared_ptr<ZOPPartner> shopOf(Shop shop) {
    auto partner = std::make_shared<ZOPPartner>();
    partner->partner_type = 0;
    switch (shop) {
        case Shop::ToHome:
            partner->id = 31;
            partner->title = "翠苑鲜果铺";
            partner->tohome = "Y";
            break;
        case Shop::AtShop:
            partner->id = 32;
            partner->title = "邻家洗衣店";
            partner->tohome = "N";
            break;
        case Shop::Retailer:
            partner->id = 33;
            partner->title = "一号生鲜";
            partner->tohome = "Y";
            partner->partner_type = 1;
            break;
        // Both flash kinds share shop 30 with vuz 1; what tells a group buy apart is the
        // groupbuy_id that makeOrder sets.
        case Shop::FlashSale:
        case Shop::GroupBuy:
            partner->id = 30;
            partner->title = "特卖";
            partner->tohome = "Y";
            partner->vuz = 1;
            break;
    }
    return partner;
}

// The events a state has been through, in order of happening.
std::vector<std::int64_t ZOPOrder::*> eventsOf(const std::string& state) {
    using O = ZOPOrder;
    // Pointers to members let one loop stamp whichever times a state implies. The order inside a
    // list matters, since each entry is stamped a minute after the one before it.
    static const std::map<std::string, std::vector<std::int64_t O::*>> events = {
        {"unpay", {}},
        {"pay", {&O::pay_time}},
        {"delivering", {&O::pay_time, &O::delivering_time}},
        {"delivering2", {&O::pay_time, &O::delivering_time, &O::delivering2_time}},
        {"delivered", {&O::pay_time, &O::delivering_time, &O::delivering2_time, &O::delivered_time}},
        {"consume", {&O::pay_time, &O::consume_time}},
        {"cancel", {&O::cancel_time}},
        {"refundreq", {&O::pay_time, &O::refundreq_time}},
        {"refunddeny", {&O::pay_time, &O::refundreq_time, &O::refunddeny_time}},
        {"refunding", {&O::pay_time, &O::refundreq_time, &O::refunding_time}},
        {"refunded", {&O::pay_time, &O::refundreq_time, &O::refunding_time, &O::refunded_time}},
        {"userappraised", {&O::pay_time, &O::delivering_time, &O::delivering2_time, &O::delivered_time}},
        {"arbitrating", {&O::pay_time, &O::refundreq_time, &O::refunddeny_time, &O::arbitrating_time}},
        {"replenishing", {&O::pay_time, &O::delivering_time, &O::delivering2_time}},
    };
    // A word without an entry, such as "lost", yields no events, so the order carries only its
    // creation time.
    const auto found = events.find(state);
    return found == events.end() ? std::vector<std::int64_t O::*>{} : found->second;
}

}  // namespace

const std::vector<std::string>& stateWords() {
    static const std::vector<std::string> words = {
        "unpay",    "pay",           "delivering",  "delivering2",  "delivered",
        "consume",  "cancel",        "refundreq",   "refunddeny",   "refunding",
        "refunded", "userappraised", "arbitrating", "replenishing", "lost"};
    return words;
}

std::string nameOf(Shop shop) {
    switch (shop) {
        case Shop::ToHome:
            return "ToHome";
        case Shop::AtShop:
            return "AtShop";
        case Shop::Retailer:
            return "Retailer";
        case Shop::FlashSale:
            return "FlashSale";
        case Shop::GroupBuy:
            return "GroupBuy";
    }
    // Reached only for a value outside the enumerators, since the switch handles each of them.
    return "";
}

std::shared_ptr<ZOPOrder> makeOrder(const OrderShape& shape) {
    auto order = std::make_shared<ZOPOrder>();
    // The counter lives as long as the process and follow-ups draw from it too, so an id depends
    // on how many orders were made before. Tests should read the id from the order.
    static std::int64_t nextId = 9000;
    order->id = ++nextId;
    order->order_md5 = "0f3a9c21" + std::string("5be74d18a6c2e93f") + "7d41b0c8";
    order->state = shape.state;
    order->partner = shopOf(shape.shop);
    order->vuz = order->partner->vuz;
    order->groupbuy_id = shape.shop == Shop::GroupBuy ? 77 : 0;
    order->rawTohome = order->partner->tohome;
    order->rawPrice = "36.50";
    order->delivery_fee = shape.shop == Shop::AtShop ? "" : "5.00";
    order->create_time = kCreated;
    std::int64_t at = kCreated;
    // For "refunded" this gives pay_time 1700000060, refundreq_time 1700000120, refunding_time
    // 1700000180 and refunded_time 1700000240. Times the state does not imply are left as the
    // model made them.
    for (const auto event : eventsOf(shape.state)) (*order).*event = (at += kMinute);
    if (shape.shop == Shop::AtShop) {
        order->coupon = "5820 1147 3306";
        order->expire_time = kCreated + 30 * 24 * 3600;
    } else {
        // Delivery is expected in a one-hour window that opens a day after creation: 1700086400 to
        // 1700090000.
        order->expect_time = kCreated + 24 * 3600;
        order->expect_end_time = order->expect_time + 3600;
    }
    auto express = std::make_shared<ZOPExpress>();
    express->id = 501;
    express->name = "林晓";
    express->mobile = "13800001234";
    express->express = "翠苑一区 12幢 2单元 301室";
    order->express = express;
    for (int i = 0; i < shape.lines; ++i) {
        auto team = std::make_shared<ZOPTeam>();
        team->id = 700 + i;
        // Titles repeat after four lines while ids go on: the fifth line is team 704 with the
        // first title again.
        team->title = kItems[static_cast<std::size_t>(i) % std::size(kItems)];
        team->rawTeam_price = "12.50";
        order->orderdetails.push_back(std::make_shared<ZOPOrderDetail>(team, 2));
    }
    // Nothing is derived again after the tweak. Changing the state here, for example, leaves the
    // event times of the shape's state in place.
    if (shape.tweak) shape.tweak(*order);
    return order;
}

std::shared_ptr<ZOPOrder> makeOrder(Shop shop, const std::string& state,
                                    const std::function<void(ZOPOrder&)>& tweak) {
    return makeOrder(OrderShape{shop, state, 1, tweak});
}

std::shared_ptr<ZOPOrder> addFollowUp(ZOPOrder& order, const std::string& state, int lines) {
    // vuz is tested first because the flash-sale shop has partner_type 0 and would otherwise count
    // as an ordinary one. Whatever matches neither test becomes ToHome.
    const Shop shop = order.vuz != 0                                      ? Shop::FlashSale
                      : order.partner && order.partner->partner_type == 1 ? Shop::Retailer
                                                                          : Shop::ToHome;
    auto followUp = makeOrder(OrderShape{shop, state, lines});
    followUp->order_md5 = "a1b2c3d4" + std::string("e5f60718293a4b5c") + "6d7e8f90";
    followUp->express = nullptr;
    followUp->create_time = order.create_time + 3 * 3600;
    // makeOrder stamped the events from kCreated, so they are stamped again from the later
    // creation time. With a parent made at kCreated, the follow-up is created at 1700010800 and
    // paid at 1700010860.
    std::int64_t at = followUp->create_time;
    for (const auto event : eventsOf(state)) (*followUp).*event = (at += kMinute);
    // The parent shares ownership with the caller, and an earlier follow-up is replaced.
    order.rawReplenish_order = followUp;
    return followUp;
}

}  // namespace ordertest
