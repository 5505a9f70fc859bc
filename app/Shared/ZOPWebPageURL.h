#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The addresses of the product's own web pages, under the configured web host (ZOPWebSite::host()). Every
// page is asked for over https. Screens open them in the in-app web page.

// The notice page of a community's notice.
std::string ZOPNoticePageURL(std::int64_t noticeId, std::int64_t communityId);
// The steward page of a community.
std::string ZOPStewardPageURL(std::int64_t communityId);
// Any page of the web host by its path; none for an empty path.
std::optional<std::string> ZOPWebPageURL(const std::string& path);
// The list of neighbour group buys: the path the server-tunable parameter "groupbuy_list_url" names, or
// kGroupBuyListDefaultPath while the parameter is missing.
std::string ZOPGroupBuyListURL();

inline constexpr const char* kGroupBuyListParameter = "groupbuy_list_url";
inline constexpr const char* kGroupBuyListDefaultPath = "h5/groupbuy.html";
