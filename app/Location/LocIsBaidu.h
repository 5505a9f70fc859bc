#pragma once

#include <nlohmann/json.hpp>

// Whether a destination was given in the Baidu datum: "from_map_type" is "baidu" and "baidu_lat" is not the
// empty text (a missing one counts as given).
class LocIsBaidu {
  public:
    static bool locIsBaid(const nlohmann::json& navDic);
};
