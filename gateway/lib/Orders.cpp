#include "gateway/lib/Orders.h"

#include "gateway/lib/Catalog.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/Digest.h"
#include "gateway/lib/MethodContext.h"
#include "gateway/lib/Places.h"

namespace gw {

nlohmann::json Orders::toJson(const MethodContext& c, const nlohmann::json& row) {
    nlohmann::json order = row;
    int64_t id = row["id"].get<int64_t>();
    nlohmann::json details = nlohmann::json::array();
    for (const auto& line : c.db.rows("SELECT team_id, quantity FROM order_lines WHERE order_id = ? ORDER BY id", {id})) {
        auto team = Catalog::team(c, line["team_id"].get<int64_t>(), false);
        details.push_back({{"team", team ? *team : nlohmann::json(nullptr)}, {"quantity", line["quantity"]}});
    }
    order["orderdetails"] = std::move(details);
    auto shop = Catalog::partner(c, row["partner_id"].get<int64_t>());
    order["partner"] = shop ? *shop : nlohmann::json(nullptr);
    order["service_mobile"] = shop ? (*shop)["service_mobile"] : nlohmann::json("");
    order["peisong_shijian"] = "下单后2小时内送达";
    auto address = c.db.row("SELECT * FROM expresses WHERE id = ?", {row["express_id"].get<int64_t>()});
    order["express"] = address ? Places::expressFromRow(c, std::move(*address), row["partner_id"].get<int64_t>())
                               : nlohmann::json(nullptr);
    order["shareHongBao"] = row["state"] != "unpay" && row["state"] != "cancel" ? 1 : 0;
    order["hongbaoText"] = "分享红包给邻居";
    order["hongbaoImage"] = c.picture("nav-coupon.png");
    order["payokbanner"] = nullptr;
    for (const char* internal : {"user_id", "partner_id", "express_id", "hongbao_id", "service", "refund_desc",
                                 "refund_images", "refund_request_reason", "complain_reason", "complain_desc", "appraise_service",
                                 "appraise_product", "appraise_content"}) {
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
    for (const auto& line : c.db.rows("SELECT team_id, quantity FROM order_lines WHERE order_id = ?", {orderId})) {
        c.db.run("UPDATE teams SET now_number = MAX(now_number - ?, 0) WHERE id = ?",
                 {line["quantity"].get<int64_t>(), line["team_id"].get<int64_t>()});
    }
    c.db.run("UPDATE user_coupons SET status = 0 WHERE id = ?", {(*order)["hongbao_id"].get<int64_t>()});
    c.db.run("UPDATE orders SET state = 'cancel', cancel_time = ? WHERE id = ?", {c.now, orderId});
}

void Orders::cancelExpired(const MethodContext& c) {
    for (const auto& row : c.db.rows("SELECT id FROM orders WHERE state = 'unpay' AND expire_time < ?", {c.now})) {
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
    c.db.run("UPDATE orders SET state = 'pay', pay_time = ?, coupon = ? WHERE id = ?", {c.now, code, orderId});
    return true;
}

} // namespace gw
