/*
 * Puts a shelf of four items into shop 2, each set up to meet a different limit when ordered. seed
 * inserts them with the same 90-day sale and then calls rearm, which shortens the sale of the
 * closing item; rearm can also be called alone later to start that countdown again.
 */
#include "gateway/lib/DemoRefusals.h"

#include <string>

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t day = 24 * 3600;

}  // namespace

void DemoRefusals::seed(Database& db, int64_t now) {
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, sort_order) VALUES (203, 0, 2, '限量尝鲜', "
        "3)");
    struct Item {
        int64_t id;
        const char* title;
        const char* price;
        const char* market;
        int64_t stock, sold, dailyLimit, newcomers;
    };
    // stock is the total ever offered, not what remains: 20 with 18 sold leaves two. The daily
    // limit is stored in tag, where 0 stands for no limit.
    const Item items[] = {
        {lastTwoId, "秘制卤牛腱 半斤", "18.00", "22.00", 20, 18, 0, 0},
        {dailyLimitId, "手工荠菜水饺 15只", "15.00", "19.00", 200, 30, 2, 0},
        {closingSoonId, "今日特供麻酱凉面", "12.00", "14.00", 200, 40, 0, 0},
        {newcomersId, "新客专享葱油拌面", "9.90", "12.00", 200, 10, 0, 1},
    };
    for (const auto& item : items) {
        db.run(
            "INSERT INTO teams (id, partner_id, category_id, title, summary, team_price, market_price, "
            "max_number, now_number, image0, images, image6, tag, new_user_only, begin_time, expire_time, "
            "end_time, sort_order, tohome, perunit, display_number) VALUES (?, 2, 203, ?, ?, ?, ?, ?, ?, "
            "'goods-noodles.png', '[\"goods-noodles.png\"]', 'goods-noodles.png', ?, ?, ?, ?, ?, ?, 'Y', "
            "'份', 1)",
            {item.id, item.title, std::string(item.title) + "，限量供应", item.price, item.market, item.stock,
             item.sold, item.dailyLimit, item.newcomers, now - day, now + 90 * day, now + 90 * day, item.id});
    }
    // Must follow the inserts, since rearm only updates an existing row.
    rearm(db, now);
}

void DemoRefusals::rearm(Database& db, int64_t now) {
    // Both end columns move together, to 1200 seconds after now.
    db.run("UPDATE teams SET expire_time = ?, end_time = ? WHERE id = ?",
           {now + closingAfter, now + closingAfter, closingSoonId});
}

}  // namespace gw
