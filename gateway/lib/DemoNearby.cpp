/*
 * Fills the nearby page by inserting banner rows and then adjusting rows by their place. The
 * updates match on place alone, so they reach earlier rows as well as the ones inserted here.
 */
#include "gateway/lib/DemoNearby.h"

#include "gateway/lib/Database.h"

namespace gw {

void DemoNearby::seed(Database& db) {
    db.exec(
        "INSERT INTO banners (place, city_id, title, pic, url, type, sort_order) VALUES "
        "('peripheryNav', 1, '邻家美食', 'nav-food.png', 'quilvane://food?group_id=21', 28, 1), "
        "('peripheryNav', 1, '服务到家', 'nav-service.png', 'quilvane://tohome_service?group_id=31', 28, 2), "
        "('peripheryNav', 1, '鲜花', 'nav-fruit.png', 'quilvane://partners?group_id=4', 28, 3), "
        "('peripheryNav', 1, '网超', 'nav-parcel.png', 'quilvane://partners?group_id=5', 28, 4), "
        "('periphery', 1, '周末花市', 'banner-fruit.webp', 'quilvane://partner?id=4', 29, 50), "
        "('tohomeEntry', 1, '<font color=''#ff6a3c''>维修</font>', 'goods-cleaning.png', "
        "'quilvane://tohome_service?group_id=33', 19, 60)");
    db.exec("UPDATE banners SET type = 29 WHERE place = 'periphery'");
    // Runs after the insert so that the new entry gets the subtitle too; its title holds single
    // quotes, doubled to stay inside the SQL literal.
    db.exec("UPDATE banners SET type = 19, sub_title = '两小时上门' WHERE place = 'tohomeEntry'");
    db.exec("UPDATE banners SET team_ids = '[9,10,12]' WHERE place = 'tohomeRecommend'");
}

}  // namespace gw
