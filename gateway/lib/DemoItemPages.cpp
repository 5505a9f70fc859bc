#include "gateway/lib/DemoItemPages.h"

#include <string>

#include "gateway/lib/Database.h"
#include "gateway/lib/DemoData.h"
#include "gateway/lib/Users.h"

namespace gw {

void DemoItemPages::seed(Database& db, int64_t now) {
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

    // Price-drop activities: the cabbage with a page of its own, the milk and the plum drink without.
    db.exec(
        "INSERT INTO team_operations (team_id, day_amount, total_amount, activity_url) VALUES "
        "(4, 2, 10, 'quilvane://vuz?category_id=11'), (8, 0, 6, ''), (10, 3, 0, '')");
    // Purchase limits and an offer for new residents only.
    db.exec("UPDATE teams SET tag = 2, taguser = 5 WHERE id = 1");
    db.exec("UPDATE teams SET taguser = 4 WHERE id = 13");
    db.exec("UPDATE teams SET new_user_only = 1 WHERE id = 5");
    // The laundry's services are bought one at a time, never through the cart.
    db.exec("UPDATE partners SET cartable = 0 WHERE id = 3");
    // A verified resident who has never paid: the flash-sale shop delivers the first order free.
    const int64_t newcomer = Users::create(db, newcomerMobile, DemoData::residentPassword, true, now);
    db.run("UPDATE users SET realname = '周新', gender = 'F', community_id = 1, has_pay = 0 WHERE id = ?",
           {newcomer});
}

}  // namespace gw
