#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lifetest {

// Server answers as the gateway gives them, for scripted tests and screenshots.
// The answer of "zop.l.community".
nlohmann::json community(std::int64_t id, std::int64_t hasCommunityInfo,
                         const std::string& phone = "0571-88000000");
nlohmann::json notice(std::int64_t id, const std::string& type, const std::string& title,
                      const std::string& text, std::vector<std::string> images = {});
// `count` notices of alternating kinds, numbered from `first`.
nlohmann::json notices(std::int64_t first, std::size_t count);
nlohmann::json parcel(std::int64_t id, const std::string& state, const std::string& tohome,
                      const std::string& stewardMobile = "13900000001", bool withAddress = true);
nlohmann::json parcels(std::int64_t first, std::size_t count);
nlohmann::json address(std::int64_t id);
// The resident's point in community `communityId`, stored in the settings.
void chooseCommunity(std::int64_t communityId);
// A signed-in resident in the settings (no server involved).
void signIn();

}  // namespace lifetest
