#include "gateway/lib/methods/OrderMethods.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Coupons.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/Places.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace gw {
namespace {

constexpr int refusedLines = 514;
constexpr int64_t pageSize = 10;
constexpr int64_t gmt8 = 8 * 3600;

Reply noOrder() {
    return Reply::failure(ReplyCode::notFound, "订单不存在");
}
Reply wrongState() {
    return Reply::failure(ReplyCode::badParameter, "订单状态已变化，请刷新");
}

std::string serviceOf(const MethodContext& c) {
    return c.request.text("service") == "wx" ? "wx" : "alipay";
}

Reply placeOrder(MethodContext& c) {
    Orders::cancelExpired(c);
    auto lines = CartText::parse(c.request.text("teamIds"));
    if (!lines) {
        return Reply::failure(ReplyCode::badParameter, "购物车是空的");
    }
    auto shopId = CartText::shopOf(c.db, *lines);
    if (!shopId) {
        nlohmann::json errors = Orders::refusedLines(c, *lines);
        if (!errors.empty()) {
            return Reply{refusedLines, "部分商品无法购买", {{"errors", errors}}};
        }
        return Reply::failure(ReplyCode::badParameter, "一次只能购买一家店铺的商品");
    }
    nlohmann::json errors = Orders::refusedLines(c, *lines);
    if (!errors.empty()) {
        return Reply{refusedLines, "部分商品无法购买", {{"errors", errors}}};
    }
    auto shop = c.db.row("SELECT * FROM partners WHERE id = ?", {*shopId});
    // The outside retailer's orders (partner_type 1) go through its own method, and only those do.
    if (((*shop)["partner_type"] == 1) != (c.request.api == "zop.c.y.yhdPlaceOrder")) {
        return Reply::failure(ReplyCode::badParameter, "下单方式与店铺不符，请重新下单");
    }
    bool flashSale = (*shop)["vuz"] != 0;
    bool toHome = c.request.text("tohome") == "Y" || flashSale;
    int64_t expressId = c.request.integer("express_id");
    std::optional<nlohmann::json> address;
    if (toHome) {
        address = Places::express(c, expressId, *shopId);
        if (!address) {
            return Reply::failure(ReplyCode::badParameter, "请选择收货地址");
        }
        if ((*address)["deliverable"] == 0) {
            return Reply::failure(ReplyCode::badParameter, "该地址不在配送范围内");
        }
    }
    int64_t subtotal = *CartText::subtotalCents(c.db, *lines);
    auto fee = CartText::cents(c.request.text("delivery_fee", "0.00"));
    int64_t cityFee =
        CartText::cents(c.db.row("SELECT delivery_fee FROM cities WHERE partner_id = ?", {*shopId})
                            .value_or(nlohmann::json{{"delivery_fee", "0.00"}})["delivery_fee"]
                            .get<std::string>())
            .value_or(0);
    int64_t maxFee =
        std::max(CartText::cents((*shop)["delivery_fee"].get<std::string>()).value_or(0), cityFee);
    if (!fee || *fee > maxFee) {
        return Reply::failure(ReplyCode::badParameter, "配送费有误，请重新下单");
    }
    int64_t couponId = c.request.integer("hongbaoId");
    int64_t couponAmount = 0;
    if (couponId != 0) {
        auto holding = Coupons::holding(c, couponId);
        if (!holding || !Coupons::usable(c, *holding, *shopId, subtotal)) {
            return Reply::failure(ReplyCode::badParameter, "红包不可用");
        }
        couponAmount =
            std::min({CartText::cents(c.request.text("hongbaoAmount")).value_or(0),
                      CartText::cents((*holding)["amount"].get<std::string>()).value_or(0), subtotal - 1});
    }
    int64_t total = subtotal + *fee - couponAmount;
    auto claimed = CartText::cents(c.request.text("price"));
    if (!claimed || std::llabs(*claimed - total) > 1) {
        return Reply::failure(ReplyCode::badParameter, "订单金额已变化，请重新下单");
    }
    Orders::NewOrder placed;
    placed.shopId = *shopId;
    placed.lines = *lines;
    placed.totalCents = total;
    placed.feeCents = *fee;
    placed.couponId = couponId;
    placed.couponCents = couponAmount;
    placed.toHome = toHome;
    placed.flashSale = flashSale;
    placed.isExpress =
        address && (*address)["poiInfo"].is_object() ? (*address)["poiInfo"].value("is_express", 0) : 0;
    placed.expressId = expressId;
    placed.expectTime = c.request.integer("expect_time");
    placed.expectEndTime = c.request.integer("expect_end_time");
    placed.message = c.request.text("orderMessage");
    placed.service = serviceOf(c);
    int64_t orderId = Orders::place(c, placed);
    return Reply::success(Orders::withPayment(Orders::toJson(c, *Orders::own(c, orderId)), serviceOf(c)));
}

Reply repay(MethodContext& c) {
    Orders::cancelExpired(c);
    auto order = Orders::own(c, c.request.integer("orderId"));
    if (!order) {
        return noOrder();
    }
    if ((*order)["state"] != "unpay") {
        return wrongState();
    }
    c.db.run("UPDATE orders SET service = ? WHERE id = ?", {serviceOf(c), (*order)["id"].get<int64_t>()});
    return Reply::success(Orders::withPayment(Orders::toJson(c, *order), serviceOf(c)));
}

Reply deliveryTimes(MethodContext& c) {
    // Two slots a day for the next three days, in Beijing time, from an hour ahead.
    nlohmann::json slots = nlohmann::json::array();
    int64_t midnight = c.now - ((c.now + gmt8) % 86400);
    for (int day = 0; day < 3; ++day) {
        for (auto [from, to] : {std::pair{9, 12}, std::pair{14, 18}}) {
            int64_t begin = midnight + day * 86400 + from * 3600;
            if (begin >= c.now + 3600) {
                slots.push_back({{"begin_time", begin}, {"end_time", midnight + day * 86400 + to * 3600}});
            }
        }
    }
    return Reply::success(slots);
}

Reply orders(MethodContext& c) {
    Orders::cancelExpired(c);
    std::string sql = "SELECT * FROM orders WHERE user_id = ?";
    std::vector<SqlValue> values{c.userId()};
    const std::string tohome = c.request.text("tohome");
    if (!tohome.empty()) {
        sql += " AND tohome = ? AND vuz = 0";
        values.emplace_back(tohome);
    }
    const std::string states = c.request.text("state");
    if (!states.empty()) {
        std::istringstream words(states);
        std::string word, marks;
        int count = 0;
        while (std::getline(words, word, ',') && count < 20) {
            marks += marks.empty() ? "?" : ", ?";
            values.emplace_back(word);
            ++count;
        }
        sql += " AND state IN (" + marks + ")";
    }
    values.emplace_back(pageSize);
    values.emplace_back(std::max<int64_t>(c.request.integer("offset"), 0));
    nlohmann::json list = nlohmann::json::array();
    for (const auto& row : c.db.rows(sql + " ORDER BY create_time DESC, id DESC LIMIT ? OFFSET ?", values)) {
        list.push_back(Orders::toJson(c, row));
    }
    return Reply::success(list);
}

Reply order(MethodContext& c) {
    Orders::cancelExpired(c);
    auto row = Orders::own(c, c.request.integer("orderId"));
    return row ? Reply::success(Orders::toJson(c, *row)) : noOrder();
}

Reply orderSteward(MethodContext& c) {
    auto row = Orders::own(c, c.request.integer("orderId"));
    if (!row) {
        return noOrder();
    }
    int64_t communityId = c.db.integer("SELECT community_id FROM expresses WHERE id = ?",
                                       {(*row)["express_id"].get<int64_t>()}, c.communityId());
    auto steward = c.db.row(
        "SELECT avatar, community_id, email, gender, id, mobile, name FROM stewards "
        "WHERE community_id = ? ORDER BY id LIMIT 1",
        {communityId});
    if (steward) {
        (*steward)["avatar"] = c.picture((*steward)["avatar"].get<std::string>());
    }
    return Reply::success(steward ? *steward : nlohmann::json(nullptr));
}

// Moves an order of the user from one of `from` to `to`, stamping `timeColumn` (when named); `extra` adds
// SET terms with their values.
Reply transition(MethodContext& c, int64_t orderId, const std::set<std::string>& from, const std::string& to,
                 const std::string& timeColumn, const std::string& extra = "",
                 std::vector<SqlValue> extraValues = {}) {
    Orders::cancelExpired(c);
    auto row = Orders::own(c, orderId);
    if (!row) {
        return noOrder();
    }
    if (!from.count((*row)["state"].get<std::string>())) {
        return wrongState();
    }
    std::vector<SqlValue> values = std::move(extraValues);
    values.insert(values.begin(), SqlValue(to));
    if (!timeColumn.empty()) {
        values.insert(values.begin() + 1, SqlValue(c.now));
    }
    values.emplace_back(orderId);
    c.db.run("UPDATE orders SET state = ?" +
                 (timeColumn.empty() ? std::string() : ", " + timeColumn + " = ?") + extra + " WHERE id = ?",
             values);
    return Reply::success(Orders::toJson(c, *Orders::own(c, orderId)));
}

Reply cancelOrder(MethodContext& c) {
    Orders::cancelExpired(c);
    auto row = Orders::own(c, c.request.integer("orderId"));
    if (!row) {
        return noOrder();
    }
    if ((*row)["state"] != "unpay") {
        return wrongState();
    }
    Orders::cancel(c, (*row)["id"].get<int64_t>());
    return Reply::success(Orders::toJson(c, *Orders::own(c, (*row)["id"].get<int64_t>())));
}

Reply signOrder(MethodContext& c) {
    return transition(c, c.request.integer("orderId"), {"delivering", "delivering2"}, "delivered",
                      "delivered_time");
}

Reply consumeOrder(MethodContext& c) {
    auto row = Orders::own(c, c.request.integer("orderId"));
    if (row && (*row)["tohome"] != "N") {
        return wrongState();
    }
    return transition(c, c.request.integer("orderId"), {"pay"}, "consume", "consume_time");
}

Reply appraise(MethodContext& c) {
    int64_t service = c.request.integer("service");
    int64_t product = c.request.integer("product");
    if (service < 1 || service > 5 || product < 1 || product > 5) {
        return Reply::failure(ReplyCode::badParameter, "请为订单打分");
    }
    return transition(c, c.request.integer("orderId"), {"delivered", "consume"}, "userappraised", "",
                      ", appraise_service = ?, appraise_product = ?, appraise_content = ?",
                      {service, product, c.request.text("content")});
}

Reply refund(MethodContext& c) {
    return transition(c, c.request.integer("orderId"), {"pay", "delivering"}, "refundreq", "refundreq_time",
                      ", refund_request_reason = ?, refund_desc = ?, refund_images = ?",
                      {c.request.integer("reason"), c.request.text("desc"), c.request.text("image")});
}

Reply arbitrate(MethodContext& c) {
    return transition(c, c.request.integer("orderId"), {"refunddeny"}, "arbitrating", "arbitrating_time",
                      ", refund_request_reason = ?, refund_desc = ?, refund_images = ?",
                      {c.request.integer("reason"), c.request.text("desc"), c.request.text("image")});
}

Reply complain(MethodContext& c) {
    auto row = Orders::own(c, c.request.integer("id"));
    if (!row) {
        return noOrder();
    }
    if ((*row)["state"] == "unpay" || (*row)["state"] == "cancel") {
        return wrongState();
    }
    c.db.run("UPDATE orders SET user_complain_time = ?, complain_reason = ?, complain_desc = ? WHERE id = ?",
             {c.now, c.request.integer("reason"), c.request.text("desc"), (*row)["id"].get<int64_t>()});
    return Reply::success();
}

Reply deliveredOrders(MethodContext& c) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& row : c.db.rows("SELECT id FROM orders WHERE user_id = ? AND state = 'delivering2' AND "
                                     "hasdistribution <> 0 ORDER BY id",
                                     {c.userId()})) {
        ids.push_back(row["id"]);
    }
    return Reply::success({{"ids", ids}});
}

Reply logistics(MethodContext& c) {
    return Orders::own(c, c.request.integer("orderId")) ? Reply::success(nlohmann::json::array()) : noOrder();
}

}  // namespace

void OrderMethods::registerIn(MethodTable& table) {
    table.add("zop.O.placeOrder", Access::signedIn, placeOrder);
    table.add("zop.c.y.yhdPlaceOrder", Access::signedIn, placeOrder);
    table.add("zop.O.replaceorder", Access::signedIn, repay);
    table.add("zop.o.getDeliveryTime", Access::anyone, deliveryTimes);
    table.add("zop.O.orders", Access::signedIn, orders);
    table.add("zop.O.order", Access::signedIn, order);
    table.add("zop.O.ordersteward", Access::signedIn, orderSteward);
    table.add("zop.O.cancelOrder", Access::signedIn, cancelOrder);
    table.add("zop.O.orderSign", Access::signedIn, signOrder);
    table.add("zop.O.orderConsume", Access::signedIn, consumeOrder);
    table.add("zop.O.appraiseAdd", Access::signedIn, appraise);
    table.add("zop.O.orderRefund", Access::signedIn, refund);
    table.add("zop.O.orderarbitrate", Access::signedIn, arbitrate);
    table.add("zop.o.orderComplain", Access::signedIn, complain);
    table.add("zop.o.popUpNeedSignOrder", Access::signedIn, deliveredOrders);
    table.add("zop.c.y.getYhdLogistics", Access::signedIn, logistics);
}

}  // namespace gw
