#include "gateway/lib/DemoCategoryLevels.h"

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t day = 24 * 3600;

}  // namespace

void DemoCategoryLevels::seed(Database& db, int64_t now) {
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, icon, slogan, display_type, sort_order) "
        "VALUES "
        "(123, 12, 1, '水产', '', '', 1, 3), "
        "(1211, 121, 1, '鲜肉', 'goods-pork.png', '', 2, 1), "
        "(1212, 121, 1, '排骨', 'tile-meat.webp', '', 1, 2), "
        "(1221, 122, 1, '鸡蛋', 'goods-eggs.png', '', 1, 1), "
        "(1222, 122, 1, '牛奶', 'goods-milk.png', '', 1, 2), "
        "(1223, 122, 1, '酸奶', 'goods-milk.png', '', 2, 3)");
    // A top category with goods of its own and no sub-categories, shown one per row.
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, icon, slogan, display_type, sort_order) "
        "VALUES (13, 0, 1, '乳品', 'tile-dairy.webp', '新鲜直达', 1, 4)");
    db.exec(
        "UPDATE banners SET url = 'quilvane://vuz?category_id=13' WHERE place = 'vuzCategory' AND title = "
        "'乳品'");
    // Oranges and bananas two per row.
    db.exec("UPDATE categories SET display_type = 2 WHERE id = 102");
    db.exec("UPDATE teams SET category_id = 1211 WHERE id = 6");
    db.exec("UPDATE teams SET category_id = 1221 WHERE id = 7");
    db.exec("UPDATE teams SET category_id = 1222 WHERE id = 8");
    db.run(
        "INSERT INTO teams (id, partner_id, category_id, title, summary, team_price, market_price, "
        "max_number, now_number, image0, images, image6, begin_time, expire_time, end_time, sort_order, "
        "tohome, vuz, support_express, perunit, peisong_shijian) VALUES "
        "(431, 1, 1223, '原味酸奶 4杯', '原味酸奶，产地直供', '11.80', '14.00', 90, 6, 'goods-milk.png', "
        "'[\"goods-milk.png\"]', 'goods-milk.png', ?, ?, ?, 431, 'Y', 1, 1, '组', '下单后2小时内送达'), "
        "(432, 1, 1223, '草莓酸奶 4杯', '草莓酸奶，产地直供', '12.80', '15.00', 90, 3, 'goods-milk.png', "
        "'[\"goods-milk.png\"]', 'goods-milk.png', ?, ?, ?, 432, 'Y', 1, 1, '组', '下单后2小时内送达'), "
        "(441, 1, 13, '低温鲜奶 1L', '低温鲜奶，产地直供', '16.80', '19.90', 60, 12, 'goods-milk.png', "
        "'[\"goods-milk.png\"]', 'goods-milk.png', ?, ?, ?, 441, 'Y', 1, 1, '瓶', '下单后2小时内送达'), "
        "(442, 1, 13, '奶酪棒 20支', '奶酪棒，产地直供', '39.90', '49.90', 40, 5, 'goods-milk.png', "
        "'[\"goods-milk.png\"]', 'goods-milk.png', ?, ?, ?, 442, 'Y', 1, 1, '袋', '下单后2小时内送达')",
        {now - day, now + 30 * day, now + 30 * day, now - day, now + 30 * day, now + 30 * day, now - day,
         now + 30 * day, now + 30 * day, now - day, now + 30 * day, now + 30 * day});
}

}  // namespace gw
