#include "gateway/lib/DemoSalePhases.h"

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

}  // namespace

void DemoSalePhases::seed(Database& db, int64_t now) {
    // The bananas begin in 25 hours (the countdown reads 25:00:00); the apples are open for a month, the
    // eggs are over and the oranges sold out already.
    db.run("UPDATE teams SET begin_time = ? WHERE id = 3", {now + 25 * hour});
    db.exec("UPDATE teams SET display_number = 1 WHERE id IN (1, 2, 7)");
    // Two vegetables of the 茄果 shelf: one beginning within the hour, one with less than a day left.
    db.run(
        "INSERT INTO teams (id, partner_id, category_id, title, summary, team_price, market_price, "
        "max_number, now_number, image0, images, image6, begin_time, expire_time, end_time, sort_order, "
        "tohome, vuz, support_express, perunit, peisong_shijian, display_number) VALUES "
        "(417, 1, 112, '水果黄瓜 500g', '水果黄瓜，产地直供', '6.80', '8.80', 80, 0, 'goods-cabbage.webp', "
        "'[\"goods-cabbage.webp\"]', 'goods-cabbage.webp', ?, ?, ?, 417, 'Y', 1, 1, '份', "
        "'下单后2小时内送达', 1), "
        "(418, 1, 112, '秋葵 300g', '秋葵，产地直供', '5.50', '7.00', 60, 51, 'goods-tomato.png', "
        "'[\"goods-tomato.png\"]', 'goods-tomato.png', ?, ?, ?, 418, 'N', 1, 1, '', "
        "'下单后2小时内送达', 1)",
        {now + 40 * 60, now + 30 * day, now + 30 * day, now - day, now + 6 * hour, now + 6 * hour});
}

}  // namespace gw
