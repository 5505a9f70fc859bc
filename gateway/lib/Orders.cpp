#include "gateway/lib/Orders.h"

#include "gateway/lib/Catalog.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Places.h"

#include <algorithm>

namespace gw {
namespace {

constexpr int64_t gmt8 = 8 * 3600;

nlohmann::json lineError(int64_t teamId, int64_t canBuy, const std::string& message) {
    return {{"teamId", teamId}, {"canbuynumber", std::max<int64_t>(canBuy, 0)}, {"errMsg", message}};
}

}  // namespace

nlohmann::json Orders::refusedLines(const MethodContext& c, const std::vector<CartText::Line>& lines) {
    nlohmann::json errors = nlohmann::json::array();
    bool boughtBefore = c.db.integer(
                            "SELECT COUNT(*) FROM orders WHERE user_id = ? AND state NOT IN ('unpay', "
                            "'cancel')",
                            {c.userId()}) > 0;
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
        } else if (int64_t limit = t["tag"].get<int64_t>(); limit > 0) {
            int64_t today = c.db.integer(
                "SELECT COALESCE(SUM(l.quantity), 0) FROM order_lines l JOIN orders o ON o.id = l.order_id "
                "WHERE o.user_id = ? AND l.team_id = ? AND o.state <> 'cancel' AND o.create_time >= ?",
                {c.userId(), line.teamId, c.now - ((c.now + gmt8) % 86400)});
            if (today + line.quantity > limit) {
                errors.push_back(
                    lineError(line.teamId, limit - today, "每人每天限购" + std::to_string(limit) + "件"));
            }
        }
    }
    return errors;
}

int64_t Orders::place(const MethodContext& c, const NewOrder& o) {
    c.db.run(
        "INSERT INTO orders (user_id, partner_id, order_md5, state, price, delivery_fee, hongbao_id, "
        "hongbao_amount, tohome, vuz, is_express, express_id, expect_time, expect_end_time, order_message, "
        "service, groupbuy_id, setting_id, expire_time, create_time) "
        "VALUES (?, ?, ?, 'unpay', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {c.userId(), o.shopId, Digest::randomHex(16), CartText::money(o.totalCents),
         CartText::money(o.feeCents), o.couponId, CartText::money(o.couponCents),
         std::string(o.toHome ? "Y" : "N"), int64_t{o.flashSale ? 1 : 0}, o.isExpress,
         o.toHome ? o.expressId : int64_t{0}, o.expectTime, o.expectEndTime, o.message, o.service,
         o.groupBuyId, o.settingId, c.now + payWindow, c.now});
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

nlohmann::json Orders::withPayment(nlohmann::json order, const std::string& service) {
    if (service == "wx") {
        order["wx_prepay_id"] = "wx" + Digest::randomHex(14);
        order["mch_id"] = "1900000109";  // the stand-in merchant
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
    order["express"] = address
                           ? Places::expressFromRow(c, std::move(*address), row["partner_id"].get<int64_t>())
                           : nlohmann::json(nullptr);
    order["shareHongBao"] = row["state"] != "unpay" && row["state"] != "cancel" ? 1 : 0;
    order["hongbaoText"] = "分享红包给邻居";
    order["hongbaoImage"] = c.picture("nav-coupon.png");
    order["payokbanner"] = nullptr;
    for (const char* internal :
         {"user_id", "partner_id", "express_id", "hongbao_id", "service", "refund_desc", "refund_images",
          "refund_request_reason", "complain_reason", "complain_desc", "appraise_service", "appraise_product",
          "appraise_content"}) {
        order.erase(internal);
    }
    return order;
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
}

void Orders::cancelExpired(const MethodContext& c) {
    for (const auto& row :
         c.db.rows("SELECT id FROM orders WHERE state = 'unpay' AND expire_time < ?", {c.now})) {
        cancel(c, row["id"].get<int64_t>());
    }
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
    c.db.run("UPDATE orders SET state = 'pay', pay_time = ?, coupon = ? WHERE id = ?",
             {c.now, code, orderId});
    return true;
}

}  // namespace gw
