#include "gateway/lib/DemoCities.h"

#include "gateway/lib/Database.h"

namespace gw {

void DemoCities::seed(Database& db) {
    db.run(
        "INSERT INTO cities (id, partner_id, name, code, prefix_name, whole_name, support_vuz, is_open, "
        "province_id, latitude, longitude, delivery_fee, delivery_threshold) VALUES "
        "(2, 0, '宁波', '0574', 'N', '宁波市', 0, 0, 33, 29.868336, 121.54399, '0.00', '0.00'), "
        "(3, 0, '上海', '021', 'S', '上海市', 0, 0, 31, 31.230416, 121.473701, '0.00', '0.00')");
}

}  // namespace gw
