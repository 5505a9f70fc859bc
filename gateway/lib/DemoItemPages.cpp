#include "gateway/lib/DemoItemPages.h"

#include <string>

#include "gateway/lib/Database.h"

namespace gw {

void DemoItemPages::seed(Database& db, int64_t /*now*/) {
    // The noodle shop's signature item: five pictures, three with their size in the name.
    db.run("UPDATE teams SET images = ?, use_rule = ?, summary = ?, display_number = 1 WHERE id = 9",
           {std::string(
                "[\"goods-noodles.png\",\"intro-noodles_640x480.png\",\"intro-noodles-bowl_640x800.png\","
                "\"intro-noodles-kitchen.png\",\"intro-noodles-shop_800.png\"]"),
            std::string("营业时间内下单，30分钟内送达；面条现煮，不支持预约。"),
            std::string("每天清晨现熬的牛骨汤底，配上手工擀制的面条和大块卤牛腱，汤色清亮、面条筋道。"
                        "牛肉选用草原散养黄牛的前腿腱子肉，经过十二小时慢火卤制，入口软烂不柴。"
                        "配菜有香菜、蒜苗和自制辣油，可在备注中说明口味。外卖使用分装餐盒，汤面分离，"
                        "到家后倒在一起即可享用，面条不坨。")});
    // Stock shown on the page.
    db.exec("UPDATE teams SET display_number = 1 WHERE id IN (8, 10)");
    // A shop that cannot be called.
    db.exec("UPDATE partners SET mobile = '', service_mobile = '' WHERE id = 4");
}

}  // namespace gw
