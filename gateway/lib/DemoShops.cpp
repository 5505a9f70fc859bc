/*
 * Adds sub-categories under category 3, then turns a table of demo shops into rows. Each entry
 * becomes a partner linked to community 2, followed by the number of teams it asks for and by a
 * coupon if it has one. Ids are counted up here, so dependent rows can name their shop without
 * reading anything back, and times are worked out from `now`.
 */
#include "gateway/lib/DemoShops.h"

#include <string>

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

}  // namespace

void DemoShops::seed(Database& db, int64_t now) {
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, sort_order) VALUES "
        "(33, 3, 0, '维修', 3), (34, 3, 0, '搬家', 4), (35, 3, 0, '家电清洗', 5), (36, 3, 0, '开锁', 6)");

    struct Shop {
        const char* title;
        const char* tohome;
        int64_t top, items, opens, closes;  // opening hours on the Beijing clock; 0 and 0: none
        const char* couponAmount;           // nullptr: no coupon
        int64_t couponThreshold;
    };
    const Shop list[] = {
        {"老街生煎", "Y", 1, 4, 7, 20, "10", 20},    {"阿婆汤圆", "Y", 0, 2, 8, 21, "5", 0},
        {"小巷烧烤", "N", 1, 0, 17, 23, nullptr, 0}, {"糖水铺子", "Y", 0, 4, 10, 22, "", 0},
        {"煎饼果子", "N", 0, 2, 0, 0, nullptr, 0},   {"臭豆腐", "Y", 0, 0, 9, 21, "3", 15},
        {"鸭血粉丝", "Y", 0, 2, 9, 20, nullptr, 0},  {"葱油拌面", "N", 0, 0, 6, 14, "8", 30},
        {"炸串小站", "Y", 0, 4, 16, 23, nullptr, 0}, {"凉皮米线", "Y", 0, 0, 10, 20, nullptr, 0},
        {"麻辣烫", "N", 0, 2, 11, 22, "6", 0},       {"手抓饼", "Y", 0, 0, 0, 0, nullptr, 0},
    };
    // Start of the current Beijing day (UTC+8) as a UTC timestamp. For now = 100000 the sum is
    // 128800, which is 42400 seconds into its day, so midnight is 57600, or 16:00 UTC.
    const int64_t midnight = now - ((now + 8 * hour) % day);
    int64_t id = 101;
    int64_t teamId = 201;
    int64_t couponId = 101;
    for (const auto& s : list) {
        // Latitude and sale count follow from the id: shop 101 gets 30.2855 and 99, shop 112 gets
        // 30.2899 and 88. An opening hour of 0 stores 0 for both times, so a shop opening at
        // midnight cannot be listed.
        db.run(
            "INSERT INTO partners (id, city_id, group_id, title, jieshao, address, image, avatar, lati, "
            "longi, "
            "tohome, is_top, sale, sale_time_begin, sale_time_end) VALUES "
            "(?, 1, 22, ?, '街角小吃', '西湖区文二西路嘉绿苑商铺', 'shop-noodles.png', 'shop-noodles.png', "
            "?, ?, ?, ?, ?, ?, ?)",
            {id, s.title, 30.2851 + 0.0004 * static_cast<double>(id - 100), 120.1234, s.tohome, s.top,
             200 - id, s.opens != 0 ? midnight + s.opens * hour : 0,
             s.opens != 0 ? midnight + s.closes * hour : 0});
        db.run("INSERT INTO partner_communities (partner_id, community_id) VALUES (?, 2)", {id});
        for (int64_t i = 0; i < s.items; ++i) {
            // teamId runs on across shops: the first takes 201 to 204 at 8.00 to 11.00, the second
            // starts at 205 and at 8.00 again.
            db.run(
                "INSERT INTO teams (id, partner_id, category_id, title, team_price, market_price, "
                "max_number, "
                "image0, images, image6, begin_time, expire_time, end_time, sort_order, tohome, "
                "team_tag_value) VALUES (?, ?, 0, ?, ?, ?, 200, 'goods-noodles.png', "
                "'[\"goods-noodles.png\"]', "
                "'goods-noodles.png', ?, ?, ?, ?, ?, ?)",
                {teamId, id, std::string(s.title) + "招牌" + std::to_string(i + 1),
                 std::to_string(8 + i) + ".00", std::to_string(10 + i) + ".00", now - day, now + 90 * day,
                 now + 90 * day, teamId, s.tohome, std::string(i == 0 ? "8折" : "")});
            ++teamId;
        }
        // An empty amount still makes a coupon; only nullptr skips it. couponId moves on only with
        // a stored coupon, so shops 101, 102 and 104 get coupons 101, 102 and 103.
        if (s.couponAmount != nullptr) {
            db.run(
                "INSERT INTO coupons (id, amount, type, threshold, title, partner_id, available_time, "
                "expire, "
                "origin) VALUES (?, ?, 2, ?, '', ?, ?, ?, '')",
                {couponId++, s.couponAmount, s.couponThreshold, id, now - day, now + 30 * day});
        }
        ++id;
    }
}

}  // namespace gw
