/*
 * Blanks or replaces the identifying fields of a leader's address on a copy, leaving its other
 * members as they were.
 */
#include "gateway/lib/GroupPrivacy.h"

namespace gw {

std::string GroupPrivacy::maskedMobile(const std::string& mobile) {
    // Seven characters would all be shown by the 3 + 4 kept below; from eight on at least one is
    // starred.
    if (mobile.size() < 8) {
        return std::string(mobile.size(), '*');
    }
    return mobile.substr(0, 3) + std::string(mobile.size() - 7, '*') + mobile.substr(mobile.size() - 4);
}

nlohmann::json GroupPrivacy::leaderAddress(nlohmann::json address) {
    if (!address.is_object()) {
        return address;
    }
    address["name"] = "团长";
    address["mobile"] = maskedMobile(address.value("mobile", ""));
    const nlohmann::json& point = address.value("poiInfo", nlohmann::json());
    address["express"] = point.is_object() ? point.value("name", "") : std::string();
    address["part"] = "";
    address["building"] = "";
    address["unit"] = 0;
    address["room"] = 0;
    return address;
}

}  // namespace gw
