#include "gateway/lib/Orders.h"

#include "gateway/lib/Catalog.h"
#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/GroupBuys.h"
#include "gateway/lib/GroupPrivacy.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Places.h"
#include "gateway/lib/PurchaseLimits.h"
#include "gateway/lib/Users.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gw {
namespace {

nlohmann::json lineError(int64_t teamId, int64_t canBuy, const std::string& message) {
    return {{"teamId", teamId}, {"canbuynumber", std::max<int64_t>(canBuy, 0)}, {"errMsg", message}};
}

// What the order's "expire_time" tells the resident: for an order brought to the door the day it comes (the
// chosen slot), for one used at the shop the last day its consumption code is good for (its items' end).
int64_t expireTimeOf(const MethodContext& c, const Orders::NewOrder& o) {
    if (o.toHome || o.flashSale) {
        return o.expectTime;
    }
    int64_t end = 0;
    for (const auto& line : o.lines) {
        end = std::max(end, c.db.integer("SELECT end_time FROM teams WHERE id = ?", {line.teamId}));
    }
    return end;
}

// The unpaid orders, which run out at their deadline.
constexpr const char* unpaid = "state = 'unpay'";

// The steps the demo shops take by themselves as time passes. Each names the orders it may take (a condition
// on the order alone) and keeps them in an index of their own, ordered by the time its delay counts from: the
// orders due are found without looking at those the step does not take, however many orders are stored.
struct ShopStepDue {
    OrderStates::ShopStep step;
    const char* index;
    const char* takes;  // the orders it may take, as the index and the query both state it
    const char* since;  // the time column the delay counts from
    int64_t delay;
    bool onTheDay;  // the order waits for its chosen range too
};
const ShopStepDue shopSteps[] = {
    {OrderStates::ShopStep::accept, "orders_due_accept", "state = 'pay' AND (tohome = 'Y' OR vuz <> 0)",
     "pay_time", 60, false},
    {OrderStates::ShopStep::serve, "orders_due_serve",
     "state = 'delivering' AND vuz = 0 AND delivering2_time = 0", "delivering_time", 180, true},
    {OrderStates::ShopStep::dispatch, "orders_due_dispatch", "state = 'delivering' AND vuz <> 0",
     "delivering_time", 180, false},
    {OrderStates::ShopStep::deliver, "orders_due_deliver", "state = 'delivering2' AND hasdistribution = 0",
     "delivering2_time", 600, true},
    {OrderStates::ShopStep::grantRefund, "orders_due_refund_grant", "state = 'refundreq'", "refundreq_time",
     120, false},
    {OrderStates::ShopStep::refund, "orders_due_refund", "state = 'refunding'", "refunding_time", 300, false},
};

}  // namespace

nlohmann::json Orders::refusedLines(const MethodContext& c, const std::vector<CartText::Line>& lines,
                                    Limits which) {
    nlohmann::json errors = nlohmann::json::array();
    const bool boughtBefore = !Users::isNew(c.db, c.userId());
    PurchaseLimits limits(c);
    for (const auto& line : lines) {
        auto team = c.db.row("SELECT * FROM teams WHERE id = ?", {line.teamId});
        if (!team) {
            errors.push_back(lineError(line.teamId, 0, "商品已下架"));
            continue;
        }
        const auto& t = *team;
        int64_t left = t["max_number"].get<int64_t>() - t["now_number"].get<int64_t>();
        if (t["begin_time"].get<int64_t>() > c.now) {
            errors.push_back(lineError(line.teamId, 0, "商品尚未开售"));
        } else if (t["expire_time"].get<int64_t>() < c.now) {
            errors.push_back(lineError(line.teamId, 0, "商品已结束销售"));
        } else if (t["new_user_only"] != 0 && boughtBefore) {
            errors.push_back(lineError(line.teamId, 0, "仅限新用户购买"));
        } else if (left < line.quantity) {
            errors.push_back(lineError(line.teamId, left, "库存不足"));
        } else if (auto refusal = which == Limits::item ? limits.check(t, line) : std::nullopt) {
            errors.push_back(lineError(line.teamId, refusal->canBuy, refusal->message));
        }
    }
    return errors;
}

int64_t Orders::place(const MethodContext& c, const NewOrder& o) {
    c.db.run(
        "INSERT INTO orders (user_id, partner_id, order_md5, state, price, delivery_fee, hongbao_id, "
        "hongbao_amount, tohome, vuz, is_express, express_id, expect_time, expect_end_time, order_message, "
        "service, groupbuy_id, setting_id, expire_time, pay_deadline, create_time) "
        "VALUES (?, ?, ?, 'unpay', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {c.userId(),
         o.shopId,
         Digest::randomHex(16),
         CartText::money(o.totalCents),
         CartText::money(o.feeCents),
         o.couponId,
         CartText::money(o.couponCents),
         std::string(o.toHome ? "Y" : "N"),
         int64_t{o.flashSale ? 1 : 0},
         o.isExpress,
         o.toHome ? o.expressId : int64_t{0},
         o.expectTime,
         o.expectEndTime,
         o.message,
         o.service,
         o.groupBuyId,
         o.settingId,
         expireTimeOf(c, o),
         c.now + payWindow,
         c.now});
    int64_t orderId = c.db.lastInsertId();
    for (const auto& line : o.lines) {
        auto price = c.db.row("SELECT team_price FROM teams WHERE id = ?", {line.teamId});
        c.db.run("INSERT INTO order_lines (order_id, team_id, quantity, price) VALUES (?, ?, ?, ?)",
                 {orderId, line.teamId, line.quantity, (*price)["team_price"].get<std::string>()});
        c.db.run("UPDATE teams SET now_number = now_number + ? WHERE id = ?", {line.quantity, line.teamId});
    }
    if (o.couponId != 0) {
        c.db.run("UPDATE user_coupons SET status = 1 WHERE id = ?", {o.couponId});
    }
    return orderId;
}

nlohmann::json Orders::withPayment(const MethodContext& c, nlohmann::json order, const std::string& service) {
    if (service == "wx") {
        // What the WeChat Pay service answers the merchant's unified order: a prepay id, which its payment
        // notice names again. Placing answers it as "wx_prepay_id", paying again as "prepay_id".
        const std::string prepayId = "wx" + Digest::randomHex(14);
        c.db.run("INSERT INTO prepays (prepay_id, order_id, amount_cents, create_time) VALUES (?, ?, ?, ?)",
                 {prepayId, order["id"].get<int64_t>(),
                  CartText::cents(order["price"].get<std::string>()).value_or(0), c.now});
        order["wx_prepay_id"] = prepayId;
        order["prepay_id"] = prepayId;
        order["mch_id"] = "1900000109";  // the stand-in merchant's number
        order["wxparam"] = nlohmann::json::object();
    }
    return order;
}

nlohmann::json Orders::toJson(const MethodContext& c, const nlohmann::json& row) {
    nlohmann::json order = row;
    int64_t id = row["id"].get<int64_t>();
    nlohmann::json details = nlohmann::json::array();
    for (const auto& line :
         c.db.rows("SELECT team_id, quantity FROM order_lines WHERE order_id = ? ORDER BY id", {id})) {
        auto team = Catalog::team(c, line["team_id"].get<int64_t>(), false);
        details.push_back({{"team", team ? *team : nlohmann::json(nullptr)}, {"quantity", line["quantity"]}});
    }
    order["orderdetails"] = std::move(details);
    auto shop = Catalog::partner(c, row["partner_id"].get<int64_t>());
    order["partner"] = shop ? *shop : nlohmann::json(nullptr);
    order["service_mobile"] = shop ? (*shop)["service_mobile"] : nlohmann::json("");
    order["peisong_shijian"] = "下单后2小时内送达";
    auto address = c.db.row("SELECT * FROM expresses WHERE id = ?", {row["express_id"].get<int64_t>()});
    // A group-buy order collected by the group's leader shows the leader's address as members may see it.
    const bool leaders = address && (*address)["user_id"] != row["user_id"];
    order["express"] = address
                           ? Places::expressFromRow(c, std::move(*address), row["partner_id"].get<int64_t>())
                           : nlohmann::json(nullptr);
    if (leaders) {
        order["express"] = GroupPrivacy::leaderAddress(order["express"]);
    }
    order["shareHongBao"] = row["state"] != "unpay" && row["state"] != "cancel" ? 1 : 0;
    order["hongbaoText"] = "分享红包给邻居";
    order["hongbaoImage"] = c.picture("nav-coupon.png");
    order["payokbanner"] = nullptr;
    if (row["replenish_of"] == 0) {
        auto followUp = c.db.row("SELECT * FROM orders WHERE replenish_of = ? ORDER BY id LIMIT 1", {id});
        if (followUp) {
            order["replenish_order"] = toJson(c, *followUp);
        }
    }
    for (const char* internal :
         {"user_id", "partner_id", "express_id", "hongbao_id", "service", "refund_desc", "refund_images",
          "refund_request_reason", "complain_reason", "complain_desc", "appraise_service", "appraise_product",
          "appraise_content", "replenish_of", "pay_deadline"}) {
        order.erase(internal);
    }
    return order;
}

nlohmann::json Orders::paymentBanner(const MethodContext& c) {
    return {{"id", 901},
            {"title", "下单有礼"},
            {"pic", c.picture("banner-fruit.webp")},
            {"url", "quilvane://vuz"}};
}

std::optional<nlohmann::json> Orders::own(const MethodContext& c, int64_t orderId) {
    return c.db.row("SELECT * FROM orders WHERE id = ? AND user_id = ?", {orderId, c.userId()});
}

void Orders::cancel(const MethodContext& c, int64_t orderId) {
    auto order = c.db.row("SELECT state, hongbao_id FROM orders WHERE id = ?", {orderId});
    if (!order || (*order)["state"] != "unpay") {
        return;
    }
    for (const auto& line :
         c.db.rows("SELECT team_id, quantity FROM order_lines WHERE order_id = ?", {orderId})) {
        c.db.run("UPDATE teams SET now_number = MAX(now_number - ?, 0) WHERE id = ?",
                 {line["quantity"].get<int64_t>(), line["team_id"].get<int64_t>()});
    }
    c.db.run("UPDATE user_coupons SET status = 0 WHERE id = ?", {(*order)["hongbao_id"].get<int64_t>()});
    c.db.run("UPDATE orders SET state = 'cancel', cancel_time = ? WHERE id = ?", {c.now, orderId});
    GroupBuys::orderCancelled(c, orderId);
}

void Orders::cancelExpired(const MethodContext& c) {
    for (const auto& row :
         c.db.rows("SELECT id FROM orders WHERE " + std::string(unpaid) + " AND pay_deadline < ?", {c.now})) {
        cancel(c, row["id"].get<int64_t>());
    }
}

void Orders::passTime(const MethodContext& c) {
    cancelExpired(c);
    GroupBuys::closeUnformed(c);
    progress(c);
}

bool Orders::confirmPayment(const MethodContext& c, int64_t orderId) {
    auto order = c.db.row("SELECT state, tohome, vuz FROM orders WHERE id = ?", {orderId});
    if (!order || (*order)["state"] != "unpay") {
        return false;
    }
    // Orders used at the shop get their consumption code now.
    std::string code;
    if ((*order)["tohome"] == "N" && (*order)["vuz"] == 0) {
        code = std::to_string(std::stoull(Digest::randomHex(6), nullptr, 16) % 10000000000ULL);
        code.insert(0, 10 - code.size(), '0');
    }
    // A paid order earns a coin per whole yuan, and its resident is no longer new.
    c.db.run("UPDATE orders SET state = 'pay', pay_time = ?, coupon = ? WHERE id = ?",
             {c.now, code, orderId});
    const auto paid = c.db.row("SELECT user_id, price FROM orders WHERE id = ?", {orderId});
    const int64_t userId = (*paid)["user_id"].get<int64_t>();
    const int64_t coins = Coins::forPrice(CartText::cents((*paid)["price"].get<std::string>()).value_or(0));
    c.db.run("UPDATE orders SET scorereturn = ? WHERE id = ?", {std::to_string(coins / 100), orderId});
    Coins::earn(c.db, userId, coins, Coins::purchaseTitle, orderId, c.now);
    Users::markPaid(c.db, userId);
    return true;
}

nlohmann::json Orders::withKind(const MethodContext& c, nlohmann::json row) {
    row["partner_type"] =
        c.db.integer("SELECT partner_type FROM partners WHERE id = ?", {row["partner_id"].get<int64_t>()});
    const auto followUp = c.db.row("SELECT state FROM orders WHERE replenish_of = ? ORDER BY id LIMIT 1",
                                   {row["id"].get<int64_t>()});
    row["follow_up_state"] = followUp ? (*followUp)["state"] : nlohmann::json("");
    return row;
}

void Orders::enter(const MethodContext& c, int64_t orderId, const std::string& state) {
    const std::string column = OrderStates::timeColumn(state);
    if (column.empty()) {
        c.db.run("UPDATE orders SET state = ? WHERE id = ?", {state, orderId});
    } else {
        // The column name comes from the fixed table of states, never from the call.
        c.db.run("UPDATE orders SET state = ?, " + column + " = ? WHERE id = ?", {state, c.now, orderId});
    }
    if (state == "refunded") {
        Coins::takeBack(c.db, orderId, c.now);
    }
}

bool Orders::shopStep(const MethodContext& c, int64_t orderId, OrderStates::ShopStep step) {
    using Step = OrderStates::ShopStep;
    auto row = c.db.row("SELECT * FROM orders WHERE id = ?", {orderId});
    if (!row) {
        return false;
    }
    auto next = OrderStates::afterShopStep(step, withKind(c, *row));
    if (!next) {
        return false;
    }
    // A group's orders wait for the group to form before the shop takes them on.
    const int64_t groupId = (*row)["groupbuy_id"].get<int64_t>();
    if (step == Step::accept && groupId != 0 && !GroupBuys::formed(c.db, groupId)) {
        return false;
    }
    // A consumption code is good until its last day; the shop takes no expired one.
    if (step == Step::consume && (*row)["expire_time"].get<int64_t>() < c.now) {
        return false;
    }
    switch (step) {
        case Step::serve:
            c.db.run("UPDATE orders SET delivering2_time = ? WHERE id = ?", {c.now, orderId});
            return true;
        case Step::deliver:
            c.db.run("UPDATE orders SET hasdistribution = 1 WHERE id = ?", {orderId});
            return true;
        case Step::refuse:
        case Step::grantRefund:
            c.db.run("UPDATE orders SET refund_amount = price, refund_reason = ? WHERE id = ?",
                     {std::string(step == Step::refuse ? "partner" : ""), orderId});
            break;
        case Step::restock: {
            // The follow-up order brings what was missing, paid with its order, and is on its way.
            c.db.run(
                "INSERT INTO orders (user_id, partner_id, order_md5, state, price, tohome, vuz, is_express, "
                "express_id, expect_time, expect_end_time, service, create_time, pay_time, delivering_time, "
                "delivering2_time, replenish_of) SELECT user_id, partner_id, ?, 'delivering2', '0.00', "
                "tohome, "
                "vuz, is_express, express_id, expect_time, expect_end_time, service, ?, pay_time, ?, ?, id "
                "FROM orders WHERE id = ?",
                {Digest::randomHex(16), c.now, c.now, c.now, orderId});
            const int64_t followUp = c.db.lastInsertId();
            c.db.run(
                "INSERT INTO order_lines (order_id, team_id, quantity, price) SELECT ?, team_id, 1, price "
                "FROM order_lines WHERE order_id = ? ORDER BY id LIMIT 1",
                {followUp, orderId});
            break;
        }
        default:
            break;
    }
    enter(c, orderId, *next);
    return true;
}

void Orders::progress(const MethodContext& c) {
    if (!c.options.shopsAct) {
        return;
    }
    const int64_t speed = std::max<int64_t>(1, c.options.shopsSpeed);
    // Nothing is served at the door or handed over before the range chosen for it (flash-sale goods: on the
    // day they promise); the shops' clock runs `speed` times faster from the payment on.
    const std::string onTheDay = " AND (expect_time = 0 OR pay_time + (expect_time - pay_time) / ? <= ?)";
    for (const auto& step : shopSteps) {
        std::vector<SqlValue> values{c.now - step.delay / speed};
        if (step.onTheDay) {
            values.emplace_back(speed);
            values.emplace_back(c.now);
        }
        // The step's condition as its index states it, so that only the orders it may take are looked at.
        for (const auto& row : c.db.rows("SELECT id FROM orders WHERE " + std::string(step.takes) + " AND " +
                                             step.since + " <= ?" + (step.onTheDay ? onTheDay : ""),
                                         values)) {
            shopStep(c, row["id"].get<int64_t>(), step.step);
        }
    }
}

void Orders::createIndexes(Database& db) {
    db.exec("CREATE INDEX IF NOT EXISTS orders_unpaid ON orders (pay_deadline) WHERE " + std::string(unpaid));
    for (const auto& step : shopSteps) {
        db.exec("CREATE INDEX IF NOT EXISTS " + std::string(step.index) + " ON orders (" + step.since +
                ") WHERE " + step.takes);
    }
}

}  // namespace gw
