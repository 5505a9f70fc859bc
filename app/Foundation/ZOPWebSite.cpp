#include "app/Foundation/ZOPWebSite.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Settings.h"

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

}  // namespace

std::string ZOPWebSite::host() {
    return core::Settings::shared().string(kHostSetting, kDefaultHost);
}

std::string ZOPWebSite::domain() {
    return core::Settings::shared().string(kDomainSetting, kDefaultDomain);
}

bool ZOPWebSite::isOwnHost(std::string_view host) {
    const std::string own = lowered(domain());
    const std::string candidate = lowered(host);
    if (own.empty() || candidate.empty()) return false;
    if (candidate == own) return true;
    return candidate.size() > own.size() + 1 && candidate.ends_with(own) &&
           candidate[candidate.size() - own.size() - 1] == '.';
}

std::string ZOPWebSite::noticePageURL(std::int64_t noticeId, std::int64_t communityId) {
    return "http://" + host() + "/h5/notice.html?id=" + std::to_string(noticeId) +
           "&community_id=" + std::to_string(communityId);
}

std::string ZOPWebSite::stewardPageURL(std::int64_t communityId) {
    return "http://" + host() + "/h5/steward.html?community_id=" + std::to_string(communityId);
}

std::optional<std::string> ZOPWebSite::webPageURL(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return "http://" + host() + "/" + path;
}
