/*
 * Tells which coordinate keys of a destination to trust: only an empty "baidu_lat" text overrules
 * a "baidu" type, so a numeric latitude passes.
 */
#include "app/Location/LocIsBaidu.h"

bool LocIsBaidu::locIsBaid(const nlohmann::json& navDic) {
    if (!navDic.is_object()) return false;
    const auto type = navDic.find("from_map_type");
    if (type == navDic.end() || !type->is_string() || type->get<std::string>() != "baidu") return false;
    const auto lat = navDic.find("baidu_lat");
    return lat == navDic.end() || !lat->is_string() || !lat->get<std::string>().empty();
}
