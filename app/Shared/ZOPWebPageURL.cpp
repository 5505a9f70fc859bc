/*
 * Puts together https addresses as plain text, asking ZOPWebSite::host() anew at each call, so an
 * address built earlier keeps the host it was made with.
 */
#include "app/Shared/ZOPWebPageURL.h"

#include <fmt/format.h>

#include "app/Foundation/ZOPWebSite.h"
#include "platform/services/Analytics.h"

std::string ZOPNoticePageURL(std::int64_t noticeId, std::int64_t communityId) {
    return fmt::format("https://{}/h5/notice.html?id={}&community_id={}", ZOPWebSite::host(), noticeId,
                       communityId);
}

std::string ZOPStewardPageURL(std::int64_t communityId) {
    return fmt::format("https://{}/h5/steward.html?community_id={}", ZOPWebSite::host(), communityId);
}

std::optional<std::string> ZOPWebPageURL(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // The path follows the slash unchanged, so it is given without a leading one, as in
    // "h5/groupbuy.html".
    return fmt::format("https://{}/{}", ZOPWebSite::host(), path);
}

std::string ZOPGroupBuyListURL() {
    std::string path = services::Analytics::shared().configParams(kGroupBuyListParameter);
    // An empty parameter would otherwise leave the bare root of the host.
    if (path.empty()) path = kGroupBuyListDefaultPath;
    return fmt::format("https://{}/{}", ZOPWebSite::host(), path);
}
