#include "gateway/lib/DemoColumns.h"

#include "gateway/lib/Database.h"

namespace gw {
namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

struct Shop {
    int64_t id;
    const char* title;
    const char* address;
    double lati, longi;
};

struct Goods {
    int64_t shop, column;
    const char* title;
    const char* price;
    const char* market;
    const char* picture;
    int64_t beginOffset, sortOrder, tag, displayNumber;
    const char* tohome;
};

}  // namespace

void DemoColumns::seed(Database& db, int64_t now) {
    const Shop shops[] = {
        {401, "晨光包子铺", "西湖区文二西路188号", 30.28601, 120.12455},
        {402, "豆浆油条坊", "西湖区古墩路66号", 30.29012, 120.11833},
        {403, "粥掌柜", "西湖区文三路汇金广场一楼东侧商铺", 30.28233, 120.13012},
        {404, "街角咖啡", "西湖区学院路12号", 30.28421, 120.13355},
        {405, "好帮手家政", "西湖区三墩镇振华路208号", 30.32511, 120.09823},
    };
    for (const auto& s : shops) {
        db.run(
            "INSERT INTO partners (id, city_id, group_id, title, jieshao, shijian, address, mobile, image, "
            "avatar, lati, longi, delivery_fee, delivery_begin_money, delivery_end_money, tohome, sale, pv) "
            "VALUES (?, 1, 3, ?, '到家服务', '07:00-20:00', ?, '0571-88990011', 'shop-noodles.png', "
            "'shop-noodles.png', ?, ?, '3.00', '10.00', '50.00', 'Y', 40, 200)",
            {s.id, s.title, s.address, s.lati, s.longi});
    }
    const Goods goods[] = {
        {401, 1, "鲜肉大包 4个", "8.00", "10.00", "goods-noodles.png", -day, 50, 0, 0, "Y"},
        {402, 1, "现磨豆浆", "3.50", "4.00", "goods-milk.png", -day, 51, 1, 1, "Y"},
        {402, 1, "金黄油条 2根", "4.00", "5.00", "goods-noodles.png", -day, 52, 0, 0, "Y"},
        {402, 1, "豆浆油条套餐", "6.50", "9.00", "goods-milk.png", -day, 53, 0, 1, "N"},
        {403, 1, "皮蛋瘦肉粥", "9.00", "12.00", "goods-eggs.png", -day, 54, 1, 0, "Y"},
        {403, 1, "小米南瓜粥", "7.00", "9.00", "goods-tomato.png", -day, 55, 0, 0, "Y"},
        {403, 1, "八宝粥", "8.00", "10.00", "goods-cabbage.webp", -day, 56, 0, 0, "Y"},
        {403, 1, "咸鸭蛋 2个", "5.00", "6.00", "goods-eggs.png", -day, 57, 0, 0, "N"},
        {404, 1, "拿铁 大杯", "18.00", "25.00", "goods-milk.png", -day, 58, 0, 0, "Y"},
        {405, 2, "开荒保洁 3小时", "199.00", "299.00", "goods-cleaning.png", day + 2 * hour, 0, 1, 1, "Y"},
        {405, 2, "厨房深度清洁", "129.00", "169.00", "goods-cleaning.png", -day, 60, 0, 0, "Y"},
    };
    for (const auto& g : goods) {
        db.run(
            "INSERT INTO teams (partner_id, title, summary, team_price, market_price, max_number, "
            "now_number, "
            "image0, images, image6, begin_time, expire_time, end_time, sort_order, tohome, column_id, tag, "
            "display_number, perunit, peisong_shijian) VALUES (?, ?, ?, ?, ?, 100, 12, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, '份', '预约后上门')",
            {g.shop, g.title, std::string(g.title) + "，到家服务", g.price, g.market, g.picture,
             std::string("[\"") + g.picture + "\"]", g.picture, now + g.beginOffset, now + 60 * day,
             now + 60 * day, g.sortOrder, g.tohome, g.column, g.tag, g.displayNumber});
    }
}

}  // namespace gw
