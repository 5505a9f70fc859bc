#include "gateway/lib/DemoCommunityLife.h"

#include <string>

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"

namespace gw {

namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 24 * hour;

void parcels(Database& db, int64_t now) {
    const int64_t resident =
        db.integer("SELECT id FROM users WHERE mobile = ?", {std::string(DemoData::residentMobile)});
    const int64_t address = db.integer(
        "SELECT id FROM expresses WHERE user_id = ? AND community_id = 1 ORDER BY id LIMIT 1", {resident});
    const char* insert =
        "INSERT INTO parcels (user_id, community_id, create_time, delivered_time, expect_time, express, "
        "address, state, steward_mobile, name, mobile, tohome, intro, trackno, express_id) "
        "VALUES (?, 1, ?, ?, ?, ?, '翠苑一区小邮局', ?, ?, '李小明', '13800000000', ?, ?, ?, ?)";
    struct Parcel {
        int64_t arrived, delivered, expected;
        const char* courier;
        const char* state;
        const char* steward;
        const char* tohome;
        const char* intro;
        const char* trackno;
        int64_t express;
    };
    const Parcel list[] = {
        // Booked to the door, to one of the resident's addresses, carried by the steward.
        {now - 5 * hour, 0, now + 3 * hour, "韵达快递", "delivering", "13900000001", "Y", "电子产品",
         "YD4000000004", address},
        // Booked to the door without an address record (the parcel's own address shows); the steward has
        // no phone number.
        {now - 2 * day, 0, now + day, "申通快递", "delivering", "", "Y", "食品", "ST5000000005", 0},
        // Signed for at the door.
        {now - 4 * day, now - 3 * day, now - 3 * day - hour, "京东物流", "delivered", "13900000001", "Y",
         "厨具", "JD6000000006", address},
    };
    for (const auto& p : list) {
        db.run(insert, {resident, p.arrived, p.delivered, p.expected, p.courier, p.state, p.steward, p.tohome,
                        p.intro, p.trackno, p.express});
    }
}

void notices(Database& db, int64_t now) {
    db.run(
        "INSERT INTO stewards (id, community_id, name, mobile, avatar, gender, email) "
        "VALUES (2, 2, '陈管家', '', '', 'M', '')");
    const char* insert =
        "INSERT INTO notices (community_id, type, title, txts, create_time, steward_id, images) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)";
    db.run(insert, {int64_t{1}, "community", "垃圾分类宣传周",
                    "本周起小区开展垃圾分类宣传活动，每天傍晚六点至八点在东区广场设有咨询点，志愿者会现场讲解"
                    "厨余垃圾、可回收物、有害垃圾和其他垃圾的分类方法，欢迎各位业主带着孩子一起参加。",
                    now - 30 * 60, int64_t{1},
                    "[\"community-head.webp\", \"banner-fruit.webp\", \"banner-vegetable.webp\", "
                    "\"goods-flowers.webp\"]"});
    db.run(insert,
           {int64_t{1}, "activity", "邻里音乐会", "周末邻里音乐会报名", now - 4 * hour, int64_t{1}, "[]"});
    db.run(insert, {int64_t{1}, "operation", "", "", now - 6 * hour, int64_t{1}, "[\"banner-service.png\"]"});
    db.run(insert, {int64_t{1}, "community", "", "快递柜西侧的自行车棚本周五清理，请及时移走自己的车辆。",
                    now - 8 * hour, int64_t{1}, "[]"});
    for (int64_t i = 0; i < 8; ++i) {
        db.run(insert, {int64_t{1}, i % 2 == 0 ? "community" : "operation", "物业服务提示",
                        "第" + std::to_string(i + 1) + "期物业服务提示：请留意楼道消防通道，保持畅通。",
                        now - (4 + i) * day, int64_t{1}, "[]"});
    }
    db.run(insert, {int64_t{2}, "operation", "", "嘉绿苑本周六上午有免费家电清洗服务。", now - 2 * hour,
                    int64_t{2}, "[]"});
}

}  // namespace

void DemoCommunityLife::seed(Database& db, int64_t now) {
    parcels(db, now);
    notices(db, now);
    db.exec("UPDATE communities SET hasCommunityInfo = 0, property_phone = '' WHERE id = 3");
}

}  // namespace gw
