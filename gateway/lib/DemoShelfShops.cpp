/*
 * Seeds three small shops with their shelves, a coupon and their goods from two tables. Shops go
 * in first, then the shelves of shop 301, and the goods refer to both by fixed ids. Sale times
 * count from the given now: goods have been on sale for a day and stay so for 90 more.
 */
#include "gateway/lib/DemoShelfShops.h"

#include <string>

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t day = 24 * 3600;

// One row of partners. The money fields are text in yuan, as the column values are: begin is the
// minimum order and freeFrom the sum from which delivery is free. cartable 0 keeps a shop's goods
// out of the cart, and shelf tells whether they are grouped.
struct Shop {
    int64_t id, group;
    const char* title;
    const char* shijian;
    const char* mobile;
    const char* picture;
    int64_t cartable, shelf;
    const char* fee;
    const char* begin;
    const char* freeFrom;
    const char* tohome;
    double lati, longi;
};

// One row of teams. category is a shelf id of the same shop, or 0 in shops without shelves. tag is
// a label shown as text and goes to team_tag_value, not to the numeric tag column that holds daily
// limits elsewhere. A url, where given, leads to another page.
struct Goods {
    int64_t shop, category;
    const char* title;
    const char* price;
    const char* market;
    const char* picture;
    const char* tag;
    int64_t stock, sold;
    const char* url;
};

}  // namespace

void DemoShelfShops::seed(Database& db, int64_t now) {
    const Shop shops[] = {
        {301, 5, "邻里便利店", "07:00-23:00", "0571-88776655", "shop-market.png", 1, 1, "5.00", "20.00",
         "50.00", "Y", 30.28455, 120.12312},
        {302, 22, "街坊水果摊", "08:00-20:00", "", "shop-market.png", 1, 0, "3.00", "10.00", "100000.00", "Y",
         30.28701, 120.12633},
        {303, 3, "修鞋配钥匙", "09:00-18:00", "0571-86001122", "shop-laundry.png", 0, 0, "0.00", "0.00",
         "100000.00", "N", 30.28222, 120.12101},
    };
    for (const auto& s : shops) {
        // The picture is bound twice, as image and as avatar. City, address, description and the
        // two counters are the same for all three shops.
        db.run(
            "INSERT INTO partners (id, city_id, group_id, title, jieshao, shijian, address, mobile, image, "
            "avatar, lati, longi, delivery_fee, delivery_begin_money, delivery_end_money, tohome, cartable, "
            "support_shelf, sale, pv) VALUES (?, 1, ?, ?, '社区小店', ?, '西湖区文二西路嘉绿苑北门', ?, ?, "
            "?, "
            "?, ?, ?, ?, ?, ?, ?, ?, 90, 300)",
            {s.id, s.group, s.title, s.shijian, s.mobile, s.picture, s.picture, s.lati, s.longi, s.fee,
             s.begin, s.freeFrom, s.tohome, s.cartable, s.shelf});
    }
    // The convenience store's shelves, in their order; 日用 is empty for now.
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, sort_order) VALUES "
        "(3011, 0, 301, '新鲜水果', 1), (3012, 0, 301, '休闲零食', 2), (3013, 0, 301, '酒水饮料', 3), "
        "(3014, 0, 301, '日用百货', 4), (3015, 0, 301, '粮油调味', 5), (3016, 0, 301, '乳品烘焙', 6)");
    // Takes 5 off from 30 at shop 301 only. It became available a day ago and runs for 30 days, so
    // it ends well before the goods do.
    db.run(
        "INSERT INTO coupons (id, amount, type, threshold, title, partner_id, available_time, expire, "
        "origin) "
        "VALUES (301, '5', 2, 30, '', 301, ?, ?, '')",
        {now - day, now + 30 * day});

    // An item is sold out when sold equals stock, as with the bananas at 100 of 100 and the beer
    // at 30 of 30. No row uses shelf 3014, which keeps that one empty.
    const Goods goods[] = {
        {301, 3011, "烟台苹果 4个装", "12.80", "15.00", "goods-apple.webp", "热卖", 200, 20, ""},
        {301, 3011, "赣南脐橙 2斤", "9.90", "12.00", "goods-orange.webp", "", 200, 40, ""},
        {301, 3011, "海南香蕉 一把", "6.50", "8.00", "goods-banana.webp", "", 100, 100, ""},
        {301, 3011, "小番茄 500g", "7.90", "9.90", "goods-tomato.png", "新品", 80, 5, ""},
        {301, 3011, "水果拼盘 小份", "15.00", "18.00", "goods-apple.webp", "", 50, 2, ""},
        {301, 3012, "手工饼干 200g", "8.80", "10.00", "goods-eggs.png", "", 100, 3, ""},
        {301, 3012, "坚果礼盒", "39.00", "49.00", "goods-eggs.png", "礼盒", 40, 4, ""},
        {301, 3012, "牛肉干 100g", "19.90", "25.00", "goods-pork.png", "", 60, 6, ""},
        {301, 3012, "海苔 3连包", "6.00", "7.50", "goods-cabbage.webp", "", 80, 8, ""},
        {301, 3012, "面馆招牌牛肉面", "22.00", "26.00", "goods-noodles.png", "推荐", 999, 9,
         "quilvane://team?id=9"},
        {301, 3012, "果冻 6杯", "9.50", "12.00", "goods-milk.png", "", 90, 9, ""},
        {301, 3012, "薯片 大包", "7.50", "9.00", "goods-tomato.png", "", 90, 1, ""},
        {301, 3013, "矿泉水 550ml×12", "14.00", "18.00", "goods-milk.png", "", 100, 10, ""},
        {301, 3013, "酸梅汤 瓶装", "4.50", "5.00", "goods-noodles.png", "", 100, 12, ""},
        {301, 3013, "精酿啤酒 330ml", "12.00", "15.00", "goods-milk.png", "", 30, 30, ""},
        {301, 3015, "东北大米 5kg", "39.90", "49.90", "goods-cleaning.png", "", 50, 5, ""},
        {301, 3015, "花生油 1.8L", "35.00", "42.00", "goods-cleaning.png", "", 50, 4, ""},
        {301, 3015, "生抽 500ml", "9.80", "12.00", "goods-cleaning.png", "", 50, 3, ""},
        {301, 3015, "土鸡蛋 10枚", "15.00", "18.00", "goods-eggs.png", "", 60, 6, ""},
        {301, 3016, "鲜牛奶 950ml", "12.50", "15.00", "goods-milk.png", "", 60, 6, ""},
        {301, 3016, "全麦吐司", "10.00", "12.00", "goods-eggs.png", "新品", 30, 3, ""},
        {301, 3016, "原味酸奶 4杯", "13.50", "16.00", "goods-milk.png", "", 40, 4, ""},
        {302, 0, "红富士苹果 3斤", "19.90", "25.00", "goods-apple.webp", "", 100, 10, ""},
        {302, 0, "脐橙 5斤", "29.90", "35.00", "goods-orange.webp", "", 100, 20, ""},
        {302, 0, "香蕉 2斤", "8.90", "10.00", "goods-banana.webp", "特价", 100, 30, ""},
        {302, 0, "圣女果 1斤", "9.90", "12.00", "goods-tomato.png", "", 100, 5, ""},
        {302, 0, "时令蔬菜包", "12.00", "15.00", "goods-cabbage.webp", "", 100, 100, ""},
        {303, 0, "换鞋跟 一双", "25.00", "30.00", "goods-cleaning.png", "", 500, 10, ""},
        {303, 0, "配钥匙 一把", "5.00", "8.00", "goods-cleaning.png", "", 500, 30, ""},
        {303, 0, "上门开锁", "80.00", "100.00", "goods-cleaning.png", "", 100, 3, ""},
    };
    // Ids follow the table order, from 3001 to 3030, and serve as sort_order too. The noodle row
    // is the tenth and becomes 3010, although its link opens item 9. Add new rows at the end to
    // keep the existing ids.
    int64_t id = 3001;
    for (const auto& g : goods) {
        // images holds a JSON array even for a single picture, such as ["goods-apple.webp"], while
        // image0 and image6 take the bare name. Goods of shop 303 are marked as not delivered, in
        // line with the shop's own row.
        db.run(
            "INSERT INTO teams (id, partner_id, category_id, title, summary, team_price, market_price, "
            "max_number, now_number, image0, images, image6, begin_time, expire_time, end_time, sort_order, "
            "tohome, team_tag_value, url, perunit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?, '份')",
            {id, g.shop, g.category, g.title, std::string(g.title) + "，社区小店直供", g.price, g.market,
             g.stock, g.sold, g.picture, std::string("[\"") + g.picture + "\"]", g.picture, now - day,
             now + 90 * day, now + 90 * day, id, std::string(g.shop == 303 ? "N" : "Y"), g.tag, g.url});
        ++id;
    }
}

}  // namespace gw
