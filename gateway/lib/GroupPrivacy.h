#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace gw {

// What people who join a group buy may see of its leader: the leader's delivery address stands as "团长",
// a mobile with only its first three and last four digits, and the name of the address's point in place of
// the address itself (house number left out).
class GroupPrivacy {
  public:
    // An address of the leader (the answer form of Places::expressFromRow) as others see it.
    static nlohmann::json leaderAddress(nlohmann::json address);
    // "13800000003" -> "138****0003"; a number too short to keep seven digits is hidden whole.
    static std::string maskedMobile(const std::string& mobile);
};

}  // namespace gw
