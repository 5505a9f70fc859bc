/*
 * Adds two inbox messages and one already used promotion code to users that exist by then. Both
 * recipients are looked up by mobile number, so they and the order history must be seeded first.
 */
#include "gateway/lib/DemoMessages.h"

#include <string>

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"

namespace gw {

void DemoMessages::seed(Database& db, int64_t now) {
    const int64_t hour = 3600;
    const int64_t resident =
        db.integer("SELECT id FROM users WHERE mobile = ?", {std::string(DemoData::residentMobile)});
    const int64_t historian = db.integer("SELECT id FROM users WHERE mobile = '13800000002'");
    // MIN over no rows gives NULL, which COALESCE turns into 0, the same order_id the service
    // message carries for having no order.
    const int64_t order =
        db.integer("SELECT COALESCE(MIN(id), 0) FROM orders WHERE user_id = ?", {historian});
    db.run(
        "INSERT INTO messages (to_user_id, title, content, create_time, type, order_id, unread, url) VALUES "
        "(?, '客服回复', '您好，您反馈的配送问题已处理，点击查看您的红包。', ?, 'service', 0, 1, "
        "'quilvane://hongbao'), "
        "(?, '订单已发货', '您的订单已由小区管家配送，请注意查收。', ?, 'ordertype', ?, 0, '')",
        {resident, now - hour, historian, now - 5 * hour, order});
    // A code the resident redeemed before: redeeming it again is refused.
    db.exec("INSERT INTO promo_codes (code, coupon_ids) VALUES ('WELCOME2025', '[5]')");
    db.run("INSERT INTO promo_uses (code, user_id) VALUES ('WELCOME2025', ?)", {resident});
}

}  // namespace gw
