#pragma once

#include <cstdint>

namespace gw {

class Database;

// The flash-sale tree's third level: under 肉禽蛋奶, 猪肉 has 鲜肉 (two per row, the pork) and 排骨 (no goods
// yet); 蛋奶 has 鸡蛋 (the eggs), 牛奶 (the milk) and 酸奶 (two per row, a yoghurt); each with a picture.
// 水产 is a second level without children or goods.
class DemoCategoryLevels {
  public:
    static void seed(Database& db, int64_t now);
};

}  // namespace gw
