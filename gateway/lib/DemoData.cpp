#include "gateway/lib/DemoData.h"

#include "gateway/lib/CartText.h"
#include "gateway/lib/Coins.h"
#include "gateway/lib/Database.h"
#include "gateway/lib/DeliveryDays.h"
#include "gateway/lib/DemoAddresses.h"
#include "gateway/lib/DemoCategoryLevels.h"
#include "gateway/lib/DemoCities.h"
#include "gateway/lib/DemoColumns.h"
#include "gateway/lib/DemoCommunityLife.h"
#include "gateway/lib/DemoCoupons.h"
#include "gateway/lib/DemoDelivery.h"
#include "gateway/lib/DemoGroupBuys.h"
#include "gateway/lib/DemoGroups.h"
#include "gateway/lib/DemoHome.h"
#include "gateway/lib/DemoItemPages.h"
#include "gateway/lib/DemoMessages.h"
#include "gateway/lib/DemoNearby.h"
#include "gateway/lib/DemoOrders.h"
#include "gateway/lib/DemoRefusals.h"
#include "gateway/lib/DemoSalePhases.h"
#include "gateway/lib/DemoShelfShops.h"
#include "gateway/lib/DemoShops.h"
#include "gateway/lib/DemoTabs.h"
#include "gateway/lib/DemoTopics.h"
#include "gateway/lib/DemoWeChat.h"
#include "gateway/lib/Users.h"

#include <string>

namespace gw {
namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

void places(Database& db) {
    db.run(
        "INSERT INTO cities (id, partner_id, name, code, prefix_name, whole_name, support_vuz, is_open, "
        "province_id, latitude, longitude, delivery_fee, delivery_threshold) "
        "VALUES (1, 1, '杭州', '0571', 'H', '杭州市', 1, 1, 33, 30.274085, 120.15507, '8.00', '99.00')");
    struct Community {
        int64_t id;
        const char* title;
        const char* address;
        double lati, longi;
    };
    const Community communities[] = {
        {1, "翠苑一区", "西湖区文二西路翠苑一区", 30.28512, 120.12344},
        {2, "嘉绿苑", "西湖区古墩路嘉绿苑", 30.29235, 120.11402},
        {3, "三墩新苑", "西湖区三墩镇振华路", 30.32711, 120.09623},
    };
    for (const auto& c : communities) {
        db.run(
            "INSERT INTO communities (id, city_id, title, address, property_phone, property_name, "
            "stewardurl, "
            "avatar, headpic, launchpic, lati, longi) VALUES (?, 1, ?, ?, '0571-88000000', '绿城物业', '', "
            "'steward.png', 'community-head.webp', '', ?, ?)",
            {c.id, c.title, c.address, c.lati, c.longi});
        for (const char* part : {"东", "西"}) {
            db.run("INSERT INTO community_parts (community_id, name, buildings) VALUES (?, ?, 12)",
                   {c.id, part});
        }
        // The community's own point and one building point near it, both served; the second community
        // lies outside the flash-sale shop's courier cover (is_express 0), the others inside it.
        const int64_t courier = c.id == 2 ? 0 : 1;
        db.run(
            "INSERT INTO pois (poi, name, type, address, tel, pcode, pname, city_code, city_name, adcode, "
            "adname, "
            "lati, longi, community_id, support_delivery, is_community, is_express) "
            "VALUES (?, ?, '住宅区', ?, '', '330000', '浙江省', '0571', '杭州市', '330106', '西湖区', ?, ?, "
            "?, 1, 1, ?)",
            {"B0FFDEMO" + std::to_string(c.id), c.title, c.address, c.lati, c.longi, c.id, courier});
        db.run(
            "INSERT INTO pois (poi, name, type, address, tel, pcode, pname, city_code, city_name, adcode, "
            "adname, "
            "lati, longi, community_id, support_delivery, is_community, is_express) "
            "VALUES (?, ?, '楼宇', ?, '', '330000', '浙江省', '0571', '杭州市', '330106', '西湖区', ?, ?, ?, "
            "1, 0, ?)",
            {"B0FFDEMO" + std::to_string(c.id) + "A", std::string(c.title) + "服务点", c.address,
             c.lati + 0.001, c.longi + 0.001, c.id, courier});
    }
    // A point outside every served area.
    db.run(
        "INSERT INTO pois (poi, name, type, address, pcode, pname, city_code, city_name, adcode, adname, "
        "lati, "
        "longi, community_id, support_delivery) VALUES ('B0FFDEMO9', '西溪湿地', '风景名胜', "
        "'天目山路518号', "
        "'330000', '浙江省', '0571', '杭州市', '330106', '西湖区', 30.27105, 120.06355, 0, 0)");
    db.run(
        "INSERT INTO stewards (id, community_id, name, mobile, avatar, gender, email) "
        "VALUES (1, 1, '王管家', '13900000001', 'steward.png', 'F', 'steward@example.com')");
}

void shops(Database& db, int64_t now) {
    struct Shop {
        int64_t id;
        int64_t group;
        const char* title;
        const char* intro;
        const char* picture;
        const char* tohome;
        int64_t vuz, partnerType, top, sale, shelf;
        const char* fee;
        const char* begin;
        const char* freeFrom;
        double lati, longi;
        int64_t opens, closes;  // hours of the clock in Beijing time; 0 and 0: no service window
    };
    // Group ids are the shop categories of categories(); partner_type 1 only for the outside retailer, whose
    // orders go through its own placing method.
    const Shop list[] = {
        {1, 1, "VUZ特卖", "平台自营的生鲜特卖", "shop-vuz.png", "Y", 1, 0, 0, 5200, 1, "5.00", "0.00",
         "39.00", 30.28412, 120.12244, 0, 0},
        {2, 21, "巷口面馆", "现煮手擀面，送到家门口", "shop-noodles.png", "Y", 0, 0, 1, 860, 1, "3.00",
         "15.00", "50.00", 30.28602, 120.12501, 8, 21},
        {3, 31, "清洁洗衣坊", "到店取送，洗衣护理", "shop-laundry.png", "N", 0, 0, 0, 320, 0, "0.00", "0.00",
         "100000.00", 30.28311, 120.12055, 9, 20},
        {4, 4, "花语花店", "鲜花快递，同城送达", "shop-flowers.png", "Y", 0, 0, 0, 150, 0, "10.00", "0.00",
         "199.00", 30.29011, 120.13522, 10, 18},
        {5, 5, "优选网超", "网上超市，三日送达", "shop-vuz.png", "Y", 0, 1, 0, 2400, 0, "0.00", "0.00",
         "100000.00", 30.28122, 120.11877, 0, 0},
    };
    // Opening and closing times are moments whose Beijing clock reads the hour: the seed day's ones.
    const int64_t midnight = now - ((now + 8 * hour) % day);
    for (const auto& s : list) {
        db.run(
            "INSERT INTO partners (id, city_id, group_id, title, jieshao, shijian, address, mobile, "
            "service_mobile, "
            "image, avatar, lati, longi, delivery_fee, delivery_begin_money, delivery_end_money, tohome, "
            "vuz, "
            "partner_type, is_top, sale, support_shelf, pv, sale_time_begin, sale_time_end) VALUES "
            "(?, 1, ?, ?, ?, ?, '西湖区文二西路', '0571-88001234', '400-800-1234', ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, "
            "?, ?, ?, ?, ?, ?, ?)",
            {s.id,
             s.group,
             s.title,
             s.intro,
             s.opens != 0 ? (s.opens < 10 ? "0" : "") + std::to_string(s.opens) + ":00-" +
                                std::to_string(s.closes) + ":00"
                          : std::string(),
             s.picture,
             s.picture,
             s.lati,
             s.longi,
             s.fee,
             s.begin,
             s.freeFrom,
             s.tohome,
             s.vuz,
             s.partnerType,
             s.top,
             s.sale,
             s.shelf,
             s.sale * 3,
             s.opens != 0 ? midnight + s.opens * hour : 0,
             s.opens != 0 ? midnight + s.closes * hour : 0});
        for (int64_t community : {1, 2, 3}) {
            if (s.id == 3 && community == 3) {
                continue;  // the laundry does not reach the third community
            }
            db.run("INSERT INTO partner_communities (partner_id, community_id) VALUES (?, ?)",
                   {s.id, community});
        }
    }
    db.run("INSERT INTO columns (id, city_id, title) VALUES (1, 1, '早餐到家'), (2, 1, '家政保洁')");
}

void categories(Database& db) {
    // The shops' categories (a shop's group_id is one of them): the shop list's filter, and the food and
    // to-home service pages of the home page's navigation entries.
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, sort_order) VALUES "
        "(2, 0, 0, '邻家美食', 1), (3, 0, 0, '服务到家', 2), (4, 0, 0, '鲜花绿植', 3), "
        "(5, 0, 0, '网上超市', 4), "
        "(21, 2, 0, '面食', 1), (22, 2, 0, '小吃', 2), (31, 3, 0, '洗衣', 1), (32, 3, 0, '保洁', 2)");
    // The flash-sale shop's tree: top categories with sub-categories.
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, icon, slogan, display_type, sort_order) "
        "VALUES "
        "(10, 0, 1, '水果', 'tile-fruit.webp', '当季鲜果', 1, 1), "
        "(11, 0, 1, '蔬菜', 'tile-vegetable.webp', '今晨采摘', 1, 2), "
        "(12, 0, 1, '肉禽蛋奶', 'tile-meat.webp', '放心肉蛋', 2, 3), "
        "(101, 10, 1, '苹果梨', '', '', 1, 1), (102, 10, 1, '柑橘香蕉', '', '', 1, 2), "
        "(111, 11, 1, '叶菜', '', '', 1, 1), (112, 11, 1, '茄果', '', '', 1, 2), "
        "(121, 12, 1, '猪肉', '', '', 1, 1), (122, 12, 1, '蛋奶', '', '', 1, 2)");
    // Shelves of the noodle shop.
    db.exec(
        "INSERT INTO categories (id, parent_id, partner_id, name, sort_order) VALUES "
        "(201, 0, 2, '招牌面', 1), (202, 0, 2, '饮品', 2)");
}

void goods(Database& db, int64_t now) {
    struct Team {
        int64_t id, shop, category;
        const char* title;
        const char* price;
        const char* market;
        int64_t stock, sold;
        const char* picture;
        int64_t beginOffset, expireOffset;
        const char* tohome;
        int64_t presale, taggroup, express, column;
        const char* unit;
    };
    const Team list[] = {
        {1, 1, 101, "烟台红富士苹果 5斤装", "29.90", "39.90", 200, 35, "goods-apple.webp", -day, 30 * day,
         "Y", 0, 0, 1, 0, "箱"},
        {2, 1, 102, "赣南脐橙 3斤装", "19.90", "25.00", 150, 150, "goods-orange.webp", -day, 30 * day, "Y", 0,
         0, 1, 0, "袋"},
        {3, 1, 102, "海南香蕉 2斤", "9.90", "12.00", 100, 10, "goods-banana.webp", 2 * day, 30 * day, "Y", 0,
         0, 1, 0, "份"},
        {4, 1, 111, "有机小白菜 500g", "4.50", "6.00", 300, 12, "goods-cabbage.webp", -day, 30 * day, "Y", 0,
         0, 0, 0, "份"},
        {5, 1, 112, "番茄 1kg", "7.80", "9.50", 120, 5, "goods-tomato.png", -day, 30 * day, "Y", 0, 0, 1, 0,
         "份"},
        {6, 1, 121, "黑猪五花肉 500g", "32.00", "38.00", 80, 20, "goods-pork.png", -day, 30 * day, "Y", 1, 0,
         0, 0, "份"},
        {7, 1, 122, "土鸡蛋 10枚", "15.00", "18.00", 90, 40, "goods-eggs.png", -10 * day, -day, "Y", 0, 0, 1,
         0, "盒"},
        {8, 1, 122, "鲜牛奶 950ml", "12.50", "15.00", 60, 8, "goods-milk.png", -day, 30 * day, "Y", 0, 0, 1,
         0, "瓶"},
        {9, 2, 201, "招牌牛肉面", "22.00", "26.00", 999, 120, "goods-noodles.png", -day, 90 * day, "Y", 0, 0,
         0, 1, "碗"},
        {10, 2, 202, "酸梅汤", "5.00", "6.00", 999, 60, "goods-noodles.png", -day, 90 * day, "Y", 0, 0, 0, 1,
         "杯"},
        {11, 3, 31, "衬衫干洗", "12.00", "15.00", 500, 30, "goods-laundry.png", -day, 90 * day, "N", 0, 0, 0,
         0, "件"},
        {12, 3, 32, "日常保洁 2小时", "88.00", "120.00", 50, 6, "goods-cleaning.png", -day, 90 * day, "Y", 0,
         1, 0, 2, "次"},
        {13, 4, 0, "玫瑰花束 11枝", "99.00", "139.00", 40, 3, "goods-flowers.webp", -day, 60 * day, "Y", 0, 0,
         1, 0, "束"},
        {14, 5, 0, "纯牛奶 250ml×24", "69.00", "79.00", 500, 42, "goods-milk.png", -day, 90 * day, "Y", 0, 0,
         1, 0, "箱"},
        {15, 5, 0, "抽纸 24包", "39.90", "49.90", 500, 18, "goods-cleaning.png", -day, 90 * day, "Y", 0, 0, 1,
         0, "提"},
    };
    for (const auto& t : list) {
        std::string images = std::string("[\"") + t.picture + "\",\"" + t.picture + "\"]";
        db.run(
            "INSERT INTO teams (id, partner_id, category_id, title, summary, team_price, market_price, "
            "max_number, "
            "now_number, image0, images, image6, begin_time, expire_time, end_time, sort_order, tohome, "
            "presale, "
            "taggroup, vuz, support_express, column_id, perunit, day_amount, peisong_shijian, "
            "team_tag_value) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "'下单后2小时内送达', ?)",
            {t.id,
             t.shop,
             t.category,
             t.title,
             std::string(t.title) + "，产地直供",
             t.price,
             t.market,
             t.stock,
             t.sold,
             t.picture,
             images,
             t.picture,
             now + t.beginOffset,
             now + t.expireOffset,
             now + t.expireOffset,
             t.id,
             t.tohome,
             t.presale,
             t.taggroup,
             int64_t{t.shop == 1 ? 1 : 0},
             t.express,
             t.column,
             t.unit,
             t.sold / 3,
             std::string(t.shop == 1 ? "特价" : "")});
    }
    db.run(
        "INSERT INTO group_settings (id, team_id, is_collection, day_begin_time, day_end_time, begin_time, "
        "expire_time, person_quantity, user_open_max, create_time, city_names) "
        "VALUES (1, 1, 0, 8, 21, ?, ?, '3', 2, ?, '[\"杭州\"]')",
        {now - day, now + 20 * day, now - 2 * day});
    db.exec(
        "INSERT INTO topics (id, category_id, title, sub_title, pic, sort_order) VALUES "
        "(1, 10, '早餐水果', '一天从一只苹果开始', 'topic-breakfast.webp', 1), "
        "(2, 11, '今日鲜蔬', '清晨采摘', 'topic-fresh.webp', 2)");
    db.exec("INSERT INTO topic_teams (topic_id, team_id) VALUES (1, 1), (1, 3), (2, 4), (2, 5)");
}

void banners(Database& db) {
    struct Banner {
        const char* place;
        int64_t block;
        const char* title;
        const char* subTitle;
        const char* picture;
        const char* url;
        int64_t displayType, version, partner;
        const char* teams;
    };
    const Banner list[] = {
        {"home", 0, "当季鲜果", "", "banner-fruit.webp", "quilvane://vuz?category_id=10", 0, 0, 0, "[]"},
        {"home", 0, "今晨鲜蔬", "", "banner-vegetable.webp", "quilvane://vuz?category_id=11", 0, 0, 0, "[]"},
        {"home", 0, "服务到家", "", "banner-service.png", "quilvane://tohome_service?group_id=31", 0, 0, 0,
         "[]"},
        {"homenav", 0, "水果", "", "nav-fruit.png", "quilvane://vuz?category_id=10", 1, 0, 0, "[]"},
        {"homenav", 0, "蔬菜", "", "nav-vegetable.png", "quilvane://vuz?category_id=11", 1, 0, 0, "[]"},
        {"homenav", 0, "邻家美食", "", "nav-food.png", "quilvane://food?group_id=21", 1, 0, 0, "[]"},
        {"homenav", 0, "服务到家", "", "nav-service.png", "quilvane://tohome_service?group_id=31", 1, 0, 0,
         "[]"},
        {"homenav", 0, "小邮局", "", "nav-parcel.png", "quilvane://package", 1, 0, 0, "[]"},
        {"homenav", 0, "邻里团", "", "nav-groupbuy.png", "quilvane://groupbuy?id=1", 1, 0, 0, "[]"},
        {"homenav", 0, "红包", "", "nav-coupon.png", "quilvane://hongbao", 1, 0, 0, "[]"},
        {"homenav", 0, "消息", "", "nav-notice.png", "quilvane://message", 1, 0, 0, "[]"},
        {"vuzCategory", 0, "水果", "当季鲜果", "tile-fruit.webp", "quilvane://vuz?category_id=10", 0, 0, 0,
         "[1,2]"},
        {"vuzCategory", 0, "蔬菜", "今晨采摘", "tile-vegetable.webp", "quilvane://vuz?category_id=11", 0, 0,
         0, "[4,5]"},
        {"vuzCategory", 0, "肉禽蛋奶", "放心肉蛋", "tile-meat.webp", "quilvane://vuz?category_id=12", 0, 0, 0,
         "[6,8]"},
        {"vuzCategory", 0, "乳品", "新鲜直达", "tile-dairy.webp", "quilvane://vuz?category_id=12", 0, 0, 0,
         "[8]"},
        {"prefectrue", 1, "巷口面馆", "满50免配送费", "shop-noodles.png", "quilvane://partner?id=2", 1, 0, 2,
         "[9,10]"},
        {"prefectrue", 1, "花语花店", "同城快递", "shop-flowers.png", "quilvane://partner?id=4", 1, 0, 4,
         "[13]"},
        {"prefectrue", 2, "清洁洗衣坊", "到店取送", "shop-laundry.png", "quilvane://partner?id=3", 2, 0, 3,
         "[11]"},
        {"prefectrue", 2, "日常保洁", "两小时起", "goods-cleaning.png", "quilvane://team?id=12", 2, 0, 0,
         "[12]"},
        {"periphery", 0, "附近好店", "", "banner-service.png", "quilvane://partners?group_id=2", 0, 0, 0,
         "[]"},
        {"tohomeRecommend", 0, "早餐到家", "热乎乎的早餐", "goods-noodles.png",
         "quilvane://tohome?column_id=1&title=%E6%97%A9%E9%A4%90%E5%88%B0%E5%AE%B6", 0, 0, 0, "[]"},
        {"tohomeEntry", 0, "家政保洁", "", "goods-cleaning.png",
         "quilvane://tohome?column_id=2&title=%E5%AE%B6%E6%94%BF%E4%BF%9D%E6%B4%81", 0, 0, 0, "[]"},
        {"tohomeEntry", 0, "洗衣", "", "goods-laundry.png", "quilvane://tohome_service?group_id=31", 0, 0, 0,
         "[]"},
        {"teamVuz", 0, "VUZ特卖", "每日上新", "banner-fruit.webp", "quilvane://vuz", 0, 0, 1, "[1,4]"},
        {"food", 0, "邻家美食", "", "banner-vegetable.webp", "quilvane://partner?id=2", 0, 0, 0, "[]"},
        {"ad", 0, "新春特惠", "", "ad-spring.png", "quilvane://vuz", 0, 1, 0, "[]"},
        {"fbiad", 0, "特卖上新", "", "banner-fruit.webp", "quilvane://vuz", 0, 0, 0, "[]"},
        {"hongbaoOffer", 0, "邻居红包 快来抢", "", "popup-hongbao.png", "quilvane://hongbao", 0, 0, 0, "[]"},
        {"groupbuy", 0, "邻里团", "三人成团", "banner-fruit.webp", "quilvane://vuz", 0, 0, 0, "[1]"},
    };
    int64_t order = 0;
    for (const auto& b : list) {
        db.run(
            "INSERT INTO banners (place, city_id, block_id, title, sub_title, pic, url, display_type, "
            "version, "
            "sort_order, partner_id, team_ids) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {b.place, b.block, b.title, b.subTitle, b.picture, b.url, b.displayType, b.version, ++order,
             b.partner, b.teams});
    }
    db.exec(
        "INSERT INTO prefectrues (id, city_id, title, subTitle, color, sort_order) VALUES "
        "(1, 1, '小区周边', '邻家好店', '#ff6a3c', 1), (2, 1, '生活服务', '省心到家', '#3c8cff', 2)");
    db.exec(
        "INSERT INTO app_versions (version, title, message, forceupdate, url) VALUES "
        "('1.0.0', '', '', 'N', '')");
}

void residents(Database& db, int64_t now) {
    int64_t resident = Users::create(db, DemoData::residentMobile, DemoData::residentPassword, true, now);
    db.run("UPDATE users SET realname = '李小明', gender = 'M', community_id = 1, has_pay = 1 WHERE id = ?",
           {resident});
    Coins::seedEntry(db, resident, 12 * 100, "", 0, now - 30 * day);
    Users::create(db, DemoData::unverifiedMobile, DemoData::residentPassword, false, now);

    db.run(
        "INSERT INTO coupons (id, amount, type, threshold, title, partner_id, available_time, expire, "
        "origin) VALUES "
        "(1, '10.00', 1, 39, '', 0, ?, ?, 'user'), (2, '5.00', 2, 30, '', 2, ?, ?, ''), "
        "(3, '3.00', 3, 0, '全场通用红包', 0, ?, ?, ''), (4, '8.00', 1, 59, '', 0, ?, ?, ''), "
        "(5, '2.00', 3, 0, '限时红包', 0, ?, ?, '')",
        {now - day, now + 30 * day, now - day, now + 30 * day, now - day, now + 15 * day, now - 30 * day,
         now - day, now - day, now + 2 * day});
    db.exec("INSERT INTO promo_codes (code, coupon_ids) VALUES ('QUILVANE2026', '[3, 2]')");
    db.run(
        "INSERT INTO user_coupons (user_id, coupon_id, status) VALUES (?, 1, 0), (?, 3, 0), (?, 4, 0), "
        "(?, 5, 0)",
        {resident, resident, resident, resident});

    db.run(
        "INSERT INTO notices (community_id, type, title, txts, create_time, steward_id, images) VALUES "
        "(1, 'community', '停水通知', '本周六上午9点至12点小区停水检修，请提前储水。', ?, 1, "
        "'[\"community-head.webp\"]'), "
        "(1, 'operation', '新春特惠', 'VUZ特卖全场满39元免配送费。', ?, 0, '[]'), "
        "(2, 'community', '电梯保养', '3幢电梯本周三保养。', ?, 1, '[]')",
        {now - 2 * hour, now - day, now - 3 * day});

    db.run(
        "INSERT INTO parcels (user_id, community_id, create_time, delivered_time, express, address, state, "
        "steward_mobile, name, mobile, tohome, intro, trackno) VALUES "
        "(?, 1, ?, 0, '顺丰速运', '翠苑一区小邮局', 'waiting', '13900000001', '李小明', '13800000000', 'N', "
        "'书籍', 'SF1000000001'), "
        "(?, 1, ?, 0, '中通快递', '翠苑一区小邮局', 'waiting', '13900000001', '李小明', '13800000000', 'N', "
        "'衣物', 'ZT2000000002'), "
        "(?, 1, ?, ?, '圆通速递', '翠苑一区小邮局', 'delivered', '13900000001', '李小明', '13800000000', "
        "'N', '日用品', 'YT3000000003')",
        // The last was signed for at the station the day after it came.
        {resident, now - 3 * hour, resident, now - day, resident, now - 3 * day, now - 2 * day});

    db.run(
        "INSERT INTO expresses (user_id, community_id, name, mobile, express, part, building, unit, room, "
        "poi, "
        "create_time) VALUES (?, 1, '李小明', '13800000000', '翠苑一区东苑3栋2单元301室', '东', '3', 2, 301, "
        "'B0FFDEMO1', ?), (?, 2, '李小明', '13800000000', '嘉绿苑西苑8栋1单元602室', '西', '8', 1, 602, "
        "'B0FFDEMO2', ?)",
        {resident, now - 10 * day, resident, now - 9 * day});

    db.run(
        "INSERT INTO group_buys (id, setting_id, organizer_id, create_time, expire_time, expect_time, "
        "expect_end_time, express_id) VALUES (1, 1, ?, ?, ?, ?, ?, (SELECT MIN(id) FROM expresses))",
        {resident, now - hour, now + day, now + day + 2 * hour, now + day + 3 * hour});

    db.run(
        "INSERT INTO messages (to_user_id, title, content, create_time, type, order_id, unread, url) VALUES "
        "(?, '您有新的包裹', '顺丰速运的包裹已到小邮局', ?, 'package', 0, 1, ''), "
        "(?, '红包到账', '10元新人红包已放入您的账户', ?, 'hongbao', 0, 1, ''), "
        "(?, '欢迎使用', '感谢您使用本应用', ?, 'system', 0, 0, '')",
        {resident, now - 3 * hour, resident, now - day, resident, now - 2 * day});
}

}  // namespace

void DemoData::seed(Database& db, int64_t now) {
    db.begin();
    try {
        places(db);
        DemoCities::seed(db);
        shops(db, now);
        DemoDelivery::seed(db);
        categories(db);
        goods(db, now);
        banners(db);
        residents(db, now);
        DemoOrders::seed(db, now);
        DemoCoupons::seed(db, now);
        DemoCommunityLife::seed(db, now);
        DemoTabs::seed(db);
        DemoWeChat::seed(db);
        DemoAddresses::seed(db, now);
        DemoHome::seed(db, now);
        DemoShops::seed(db, now);
        DemoShelfShops::seed(db, now);
        DemoNearby::seed(db);
        DemoItemPages::seed(db, now);
        DemoSalePhases::seed(db, now);
        DemoGroupBuys::seed(db, now);
        DemoMessages::seed(db, now);
        DemoTopics::seed(db);
        DemoCategoryLevels::seed(db, now);
        DemoGroups::seed(db, now);
        DemoColumns::seed(db, now);
        DemoOrders::seedDelivered(db, now);
        DemoRefusals::seed(db, now);
        // The flash-sale goods on sale now are brought on the next delivery day, the day they promise.
        db.run(
            "UPDATE teams SET end_time = ? WHERE begin_time <= ? AND expire_time >= ? AND partner_id IN "
            "(SELECT id FROM partners WHERE vuz <> 0)",
            {DeliveryDays::promise(now), now, now});
        // The books of the orders above: whoever paid one is no longer new, and each paid order that was not
        // refunded earned its coins when it was paid.
        db.exec("UPDATE users SET has_pay = 1 WHERE id IN (SELECT user_id FROM orders WHERE pay_time <> 0)");
        for (const auto& paid :
             db.rows("SELECT id, user_id, price, pay_time FROM orders WHERE pay_time <> 0 AND "
                     "state <> 'refunded' ORDER BY id")) {
            Coins::seedEntry(db, paid["user_id"].get<int64_t>(),
                             Coins::forPrice(CartText::cents(paid["price"].get<std::string>()).value_or(0)),
                             Coins::purchaseTitle, paid["id"].get<int64_t>(),
                             paid["pay_time"].get<int64_t>());
        }
    } catch (...) {
        db.exec("ROLLBACK");
        throw;
    }
    db.commit();
}

}  // namespace gw
