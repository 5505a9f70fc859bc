/*
 * Adjusts topics and a team that are already seeded and adds a banner; it has to run after those
 * rows exist, since an UPDATE that matches no row changes nothing and reports no error.
 */
#include "gateway/lib/DemoTopics.h"

#include "gateway/lib/Database.h"

namespace gw {

void DemoTopics::seed(Database& db) {
    db.exec("UPDATE topics SET display_type = 0, url = '' WHERE id = 1");
    db.exec(
        "UPDATE topics SET display_type = 1, sub_title = '', "
        "url = 'quilvane://fbitopic?topic_id=2&title=今日鲜蔬' WHERE id = 2");
    db.exec("UPDATE teams SET url = 'quilvane://vuz?category_id=11' WHERE id = 5");
    db.exec(
        "INSERT INTO banners (place, city_id, title, pic, url, sort_order) VALUES "
        "('home', 1, '早餐水果', 'topic-breakfast.webp', 'quilvane://fbitopic?topic_id=1', 4)");
}

}  // namespace gw
