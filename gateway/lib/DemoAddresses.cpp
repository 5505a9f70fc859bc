#include "gateway/lib/DemoAddresses.h"

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"

namespace gw {

void DemoAddresses::seed(Database& db, int64_t now) {
    const int64_t day = 24 * 3600;
    const int64_t resident =
        db.integer("SELECT id FROM users WHERE mobile = ?", {std::string(DemoData::residentMobile)});
    // 三墩新苑 lies outside the laundry's range: picking for that shop marks this row "超出范围".
    db.run(
        "INSERT INTO expresses (user_id, community_id, name, mobile, express, part, building, unit, room, "
        "express_type, poi, create_time) VALUES (?, 3, '李小明', '13800000000', '三墩新苑东苑2栋1单元101室', "
        "'东', '2', 1, 101, 2, 'B0FFDEMO3', ?)",
        {resident, now - 8 * day});
    // The resident's home and school addresses at the service points of the other communities, written as
    // the address form writes them: the point's name, then what the resident adds; the school's text runs
    // to three lines in the home drop-down.
    db.run(
        "INSERT INTO expresses (user_id, community_id, name, mobile, express, part, building, unit, room, "
        "express_type, poi, create_time) VALUES (?, 2, '李小明', '13800000000', "
        "'嘉绿苑服务点西苑5栋2单元402室', "
        "'西', '5', 2, 402, 1, 'B0FFDEMO2A', ?), (?, 3, '李小明', '13800000000', "
        "'三墩新苑服务点西苑12栋3单元605室，紧挨振华路北门的快递驿站，送到后请放门卫室旁边的快递柜并电话联"
        "系', "
        "'西', '12', 3, 605, 3, 'B0FFDEMO3A', ?)",
        {resident, now - 7 * day, resident, now - 6 * day});
    // A parcel waiting at 嘉绿苑's station, not the resident's own community: its address form loads the
    // community by its id.
    db.run(
        "INSERT INTO parcels (user_id, community_id, create_time, express, address, state, steward_mobile, "
        "name, "
        "mobile, tohome, intro, trackno, poi) VALUES (?, 2, ?, '韵达快递', '嘉绿苑门卫室', 'waiting', "
        "'13900000002', "
        "'李小明', '13800000000', 'N', '文件', 'YD4000000008', 'B0FFDEMO2')",
        {resident, now - 4 * day});
}

}  // namespace gw
