/*
 * Carries an order through its life as the resident sees it: placing and paying, lists and
 * details, cancelling, receipt, rating, refund and complaint. Calls that act on an existing order
 * go through fitting, which finds the resident's own order and asks OrderStates whether this call
 * suits its present state; move then enters the next state and stores extra columns. The name the
 * call came in by matters, because it is the key to the state table and one handler may serve two
 * names.
 */
#include "gateway/lib/methods/OrderMethods.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Coupons.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DeliveryDays.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodTable.h"
#include "gateway/lib/OrderFigures.h"
#include "gateway/lib/OrderStates.h"
#include "gateway/lib/Orders.h"
#include "gateway/lib/Places.h"

#include <algorithm>
#include <sstream>
#include <variant>

namespace gw {
namespace {

// Reply code for a cart with goods that cannot be bought; its data lists them under "errors".
// Orders::refusedLines, the function that finds them, has the same name and needs its qualifier
// here.
constexpr int refusedLines = 514;
constexpr int64_t pageSize = 10;

Reply noOrder() {
    return Reply::failure(ReplyCode::notFound, "订单不存在");
}

// Every value other than "wx", an empty one included, means alipay.
std::string serviceOf(const MethodContext& c) {
    return c.request.text("service") == "wx" ? "wx" : "alipay";
}

// Checks the cart, shop, address, coupon and figures in that order and writes the order only at
// the end, through Orders::place. Later steps lean on earlier ones: the address needs the shop,
// the coupon needs the subtotal, and the figures need all of them.
Reply placeOrder(MethodContext& c) {
    Orders::passTime(c);
    auto lines = CartText::parse(c.request.text("teamIds"));
    if (!lines) {
        return Reply::failure(ReplyCode::badParameter, "购物车是空的");
    }
    auto shopId = CartText::shopOf(c.db, *lines);
    if (!shopId) {
        // No single shop can have two causes. Lines that cannot be bought are reported first,
        // since they tell the resident what to remove; only when there are none is the cart said
        // to mix shops.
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
    // Flash-sale goods are always delivered, whatever tohome says, so such an order cannot skip
    // the address checks below.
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
    // 0 means no coupon was chosen. Another id must name a coupon that can be found and that is
    // usable for this shop and subtotal, otherwise the order is refused rather than placed at full
    // price.
    int64_t couponId = c.request.integer("hongbaoId");
    std::optional<nlohmann::json> coupon;
    if (couponId != 0) {
        coupon = Coupons::holding(c, couponId);
        if (!coupon || !Coupons::usable(c, *coupon, *shopId, subtotal)) {
            return Reply::failure(ReplyCode::badParameter, "红包不可用");
        }
    }
    // Without home delivery address is empty and courier is 0. The is_object test comes first
    // because value throws on JSON that is not an object.
    const int64_t courier =
        address && (*address)["poiInfo"].is_object() ? (*address)["poiInfo"].value("is_express", 0) : 0;
    // The amounts are reckoned here from the shop, address, subtotal and coupon. When agree
    // rejects them nothing is placed, but the refusal carries the new figures so that the app can
    // show them.
    const auto figures = OrderFigures::reckon(c, *shop, toHome, courier, subtotal, coupon);
    if (!OrderFigures::agree(c, figures)) {
        return Reply{ReplyCode::badParameter, OrderFigures::changedText, OrderFigures::toJson(figures)};
    }
    Orders::NewOrder placed;
    placed.shopId = *shopId;
    placed.lines = *lines;
    // Total, fee and coupon amounts are taken from the reckoned figures, not from the request.
    placed.totalCents = figures.totalCents;
    placed.feeCents = figures.feeCents;
    placed.couponId = couponId;
    placed.couponCents = figures.couponCents;
    placed.toHome = toHome;
    placed.flashSale = flashSale;
    placed.isExpress = courier;
    placed.expressId = expressId;
    placed.expectTime = c.request.integer("expect_time");
    placed.expectEndTime = c.request.integer("expect_end_time");
    placed.message = c.request.text("orderMessage");
    placed.service = serviceOf(c);
    int64_t orderId = Orders::place(c, placed);
    return Reply::success(Orders::withPayment(c, Orders::toJson(c, *Orders::own(c, orderId)), serviceOf(c)));
}

// The order named by the call's `idMember`, when the resident's call fits its kind and state: the order row
// and the state it moves to. Otherwise the refusal to answer.
std::variant<std::pair<nlohmann::json, std::string>, Reply> fitting(MethodContext& c,
                                                                    const char* idMember = "orderId") {
    // Must run before the order is read, so that the state tested below is the one left after it.
    Orders::passTime(c);
    auto row = Orders::own(c, c.request.integer(idMember));
    if (!row) {
        return noOrder();
    }
    // The order with its kind serves only the state table and the refusal text; callers get the
    // plain row, whose state is still the one before the call.
    nlohmann::json order = Orders::withKind(c, *row);
    auto next = OrderStates::afterResidentCall(c.request.api, order);
    if (!next) {
        return Reply::failure(ReplyCode::badParameter, OrderStates::refusal(c.request.api, order));
    }
    return std::pair{*row, *next};
}

// Moves the order of the call on by the state table; `extra` adds SET terms with their values.
Reply move(MethodContext& c, const std::string& extra = "", std::vector<SqlValue> extraValues = {}) {
    // A refusal is returned unchanged and nothing is written. Otherwise the state changes first,
    // then the extra columns, and the reply is read afresh because row still holds the old values.
    auto fit = fitting(c);
    if (auto* refusal = std::get_if<Reply>(&fit)) {
        return *refusal;
    }
    const auto& [row, next] = std::get<std::pair<nlohmann::json, std::string>>(fit);
    const int64_t orderId = row["id"].get<int64_t>();
    Orders::enter(c, orderId, next);
    if (!extra.empty()) {
        // The id is appended last to match the question mark in WHERE, which follows those in
        // extra. extra is pasted into the SQL, so it must be fixed text, with anything from the
        // request passed in extraValues.
        extraValues.emplace_back(orderId);
        c.db.run("UPDATE orders SET " + extra + " WHERE id = ?", extraValues);
    }
    return Reply::success(Orders::toJson(c, *Orders::own(c, orderId)));
}

// Starts payment again for an order that may still be paid. The next state from fitting is not
// used: only the payment service changes, and the order stays where it is.
Reply repay(MethodContext& c) {
    auto fit = fitting(c);
    if (auto* refusal = std::get_if<Reply>(&fit)) {
        return *refusal;
    }
    const auto& row = std::get<std::pair<nlohmann::json, std::string>>(fit).first;
    c.db.run("UPDATE orders SET service = ? WHERE id = ?", {serviceOf(c), row["id"].get<int64_t>()});
    return Reply::success(Orders::withPayment(c, Orders::toJson(c, row), serviceOf(c)));
}

Reply deliveryTimes(MethodContext& c) {
    return Reply::success(DeliveryDays::slots(c.now));
}

Reply orders(MethodContext& c) {
    Orders::passTime(c);
    // A follow-up order is shown inside its order, not as a row of its own.
    std::string sql = "SELECT * FROM orders WHERE user_id = ? AND replenish_of = 0";
    // Values are bound by position, so each condition added to the SQL must append its value at
    // the same moment, and the limit and offset come last.
    std::vector<SqlValue> values{c.userId()};
    const std::string tohome = c.request.text("tohome");
    if (!tohome.empty()) {
        // Asking by tohome leaves out the rows with vuz set, which appear only in the list without
        // this filter.
        sql += " AND tohome = ? AND vuz = 0";
        values.emplace_back(tohome);
    }
    const std::string states = c.request.text("state");
    if (!states.empty()) {
        std::istringstream words(states);
        std::string word, marks;
        int count = 0;
        // Builds one question mark per state: "unpay,cancel" gives "?, ?" and two values. Words
        // after the twentieth are ignored. Text that is not empty yields at least one word, so the
        // IN list is never empty.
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
    // Orders created in the same second are told apart by id, so that rows do not change places
    // between one page and the next.
    for (const auto& row : c.db.rows(sql + " ORDER BY create_time DESC, id DESC LIMIT ? OFFSET ?", values)) {
        list.push_back(Orders::toJson(c, row));
    }
    return Reply::success(list);
}

Reply order(MethodContext& c) {
    Orders::passTime(c);
    auto row = Orders::own(c, c.request.integer("orderId"));
    if (!row) {
        return noOrder();
    }
    auto answer = Orders::toJson(c, *row);
    // Right after a payment the answer carries the banner of the payment result screen.
    if (c.request.integer("payok") == 1) {
        answer["payokbanner"] = Orders::paymentBanner(c);
    }
    return Reply::success(answer);
}

Reply orderSteward(MethodContext& c) {
    auto row = Orders::own(c, c.request.integer("orderId"));
    if (!row) {
        return noOrder();
    }
    // The steward is that of the community the order is delivered to, with the caller's own
    // community given as the fallback. Where several stewards serve it, the one with the lowest id
    // is shown; with none the answer is null.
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

// Uses fitting only as the gate. The change itself is left to Orders::cancel instead of move, so
// the next state from the table is not entered here.
Reply cancelOrder(MethodContext& c) {
    auto fit = fitting(c);
    if (auto* refusal = std::get_if<Reply>(&fit)) {
        return *refusal;
    }
    const int64_t orderId = std::get<std::pair<nlohmann::json, std::string>>(fit).first["id"].get<int64_t>();
    Orders::cancel(c, orderId);
    return Reply::success(Orders::toJson(c, *Orders::own(c, orderId)));
}

// Confirming receipt: of a flash-sale order, or of one handed over by the courier ("zop.O.orderSign"); of an
// order served or delivered by its shop ("zop.O.orderConsume").
Reply confirmReceipt(MethodContext& c) {
    return move(c);
}

Reply appraise(MethodContext& c) {
    int64_t service = c.request.integer("service");
    int64_t product = c.request.integer("product");
    // Both scores must be given, from 1 to 5; a 0 is refused before the order is looked up.
    if (service < 1 || service > 5 || product < 1 || product > 5) {
        return Reply::failure(ReplyCode::badParameter, "请为订单打分");
    }
    return move(c, "appraise_service = ?, appraise_product = ?, appraise_content = ?",
                {service, product, c.request.text("content")});
}

// A refund request and a request for the platform's intervention carry the same form. A paid order refunded
// at once gives up its consumption code and owes its whole price back.
Reply afterSale(MethodContext& c) {
    std::string terms = "refund_request_reason = ?, refund_desc = ?, refund_images = ?";
    // fitting runs here only to learn the next state, and move runs it again. A refusal is not
    // handled at this point because move meets the same one and returns it; for that, nothing may
    // change the order in between.
    auto fit = fitting(c);
    if (const auto* next = std::get_if<std::pair<nlohmann::json, std::string>>(&fit);
        next && next->second == "refunding") {
        // price is the order's own column, so the amount is copied inside the UPDATE and needs no
        // further value in the list below.
        terms += ", coupon = '', refund_amount = price";
    }
    return move(c, terms, {c.request.integer("reason"), c.request.text("desc"), c.request.text("image")});
}

// The order's id arrives as "id" in this call, not "orderId". The complaint is noted with its time
// in the order's columns, and the order's state is not moved.
Reply complain(MethodContext& c) {
    auto fit = fitting(c, "id");
    if (auto* refusal = std::get_if<Reply>(&fit)) {
        return *refusal;
    }
    const int64_t orderId = std::get<std::pair<nlohmann::json, std::string>>(fit).first["id"].get<int64_t>();
    c.db.run("UPDATE orders SET user_complain_time = ?, complain_reason = ?, complain_desc = ? WHERE id = ?",
             {c.now, c.request.integer("reason"), c.request.text("desc"), orderId});
    return Reply::success();
}

// Gives only the ids, oldest order first, of the resident's orders in state delivering2 with
// hasdistribution set; with none, ids is an empty array.
Reply deliveredOrders(MethodContext& c) {
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& row : c.db.rows("SELECT id FROM orders WHERE user_id = ? AND state = 'delivering2' AND "
                                     "hasdistribution <> 0 ORDER BY id",
                                     {c.userId()})) {
        ids.push_back(row["id"]);
    }
    return Reply::success({{"ids", ids}});
}

// An order of the resident's own gets an empty list and another id gets the not-found reply.
Reply logistics(MethodContext& c) {
    return Orders::own(c, c.request.integer("orderId")) ? Reply::success(nlohmann::json::array()) : noOrder();
}

}  // namespace

// placeOrder, confirmReceipt and afterSale are each registered under two names and told apart by
// c.request.api. A name changed here must change as well in the comparison in placeOrder and in
// what OrderStates expects.
void OrderMethods::registerIn(MethodTable& table) {
    table.add("zop.O.placeOrder", Access::signedIn, placeOrder);
    table.add("zop.c.y.yhdPlaceOrder", Access::signedIn, placeOrder);
    table.add("zop.O.replaceorder", Access::signedIn, repay);
    table.add("zop.o.getDeliveryTime", Access::anyone, deliveryTimes);
    table.add("zop.O.orders", Access::signedIn, orders);
    table.add("zop.O.order", Access::signedIn, order);
    table.add("zop.O.ordersteward", Access::signedIn, orderSteward);
    table.add("zop.O.cancelOrder", Access::signedIn, cancelOrder);
    table.add("zop.O.orderSign", Access::signedIn, confirmReceipt);
    table.add("zop.O.orderConsume", Access::signedIn, confirmReceipt);
    table.add("zop.O.appraiseAdd", Access::signedIn, appraise);
    table.add("zop.O.orderRefund", Access::signedIn, afterSale);
    table.add("zop.O.orderarbitrate", Access::signedIn, afterSale);
    table.add("zop.o.orderComplain", Access::signedIn, complain);
    table.add("zop.o.popUpNeedSignOrder", Access::signedIn, deliveredOrders);
    table.add("zop.c.y.getYhdLogistics", Access::signedIn, logistics);
}

}  // namespace gw
