#include "gateway/lib/DemoHome.h"

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t day = 24 * 3600;

}  // namespace

void DemoHome::seed(Database& db, int64_t now) {
    // Kinds the home tab counts taps by: navigation entries 27, category tiles 26.
    db.exec("UPDATE banners SET type = 27 WHERE place = 'homenav'");
    db.exec("UPDATE banners SET type = 26 WHERE place = 'vuzCategory'");
    db.exec(
        "INSERT INTO banners (place, city_id, title, pic, url, type, sort_order) VALUES "
        "('homenav', 1, '社区活动', 'nav-notice.png', '', 27, 100)");

    // A flash-sale item with a daily limit of 3 and no discount mark, shown only on the home page (no
    // category).
    db.run(
        "INSERT INTO teams (id, partner_id, category_id, title, summary, team_price, market_price, "
        "max_number, "
        "now_number, image0, images, image6, tag, begin_time, expire_time, end_time, sort_order, tohome, "
        "vuz, "
        "support_express, perunit, peisong_shijian) VALUES (16, 1, 0, '阳光玫瑰葡萄 1.5斤', "
        "'阳光玫瑰葡萄，产地直供', '25.80', '36.00', 60, 12, 'goods-apple.webp', "
        "'[\"goods-apple.webp\"]', 'goods-apple.webp', 3, ?, ?, ?, 16, 'Y', 1, 1, '盒', '下单后2小时内送达')",
        {now - day, now + 30 * day, now + 30 * day});

    // First on the page: a block whose title is a picture (its size in its name) and whose flag keeps the
    // default red. Its items: normal with a mark (1), normal with a limit (16), sold out (2), over (7), not
    // by courier inside the courier cover (4), not yet on sale (3), presale (6); then an entry without items.
    db.exec(
        "INSERT INTO prefectrues (id, city_id, title, subTitle, color, sort_order) VALUES "
        "(3, 1, 'block-deals_200x80.png', '每天 10 点上新', '', 0)");
    db.exec(
        "INSERT INTO banners (place, city_id, block_id, title, pic, url, sort_order, partner_id, team_ids) "
        "VALUES ('prefectrue', 1, 3, '今日特惠', 'banner-fruit.webp', 'quilvane://vuz', 0, 1, "
        "'[1,16,2,7,4,3,6]'), "
        "('prefectrue', 1, 3, '周末鲜花', 'banner-service.png', 'quilvane://partner?id=4', 1, 4, '[]')");
}

}  // namespace gw
