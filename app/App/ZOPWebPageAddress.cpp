#include "app/App/ZOPWebPageAddress.h"

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Foundation/Categories/NSURL+Common.h"
#include "app/Foundation/ZOPWebSite.h"

namespace {

bool isWeb(const core::Url& url) {
    return url.scheme() == "http" || url.scheme() == "https";
}

// The non-empty value of `key` in the address's query, or none.
std::optional<std::string> queryValue(const core::Url& url, const std::string& key) {
    const auto params = queryParams(url);
    const auto found = params.find(key);
    if (found == params.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

}  // namespace

std::string ZOPWebPageAddress::appendingQueryItem(const std::string& address, const std::string& key,
                                                  const std::string& value) {
    const std::size_t hash = address.find('#');
    const std::string head = address.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : address.substr(hash);
    std::string joint = "?";
    if (head.find('?') != std::string::npos) joint = head.ends_with("?") || head.ends_with("&") ? "" : "&";
    return head + joint + key + "=" + URLEncoding(value) + fragment;
}

std::string ZOPWebPageAddress::withCommunityId(const std::string& address, std::int64_t communityId) {
    const auto url = core::Url::parse(address);
    if (!url || !isWeb(*url) || !ZOPWebSite::isOwnHost(url->host())) return address;
    if (url->query().find(std::string(kCommunityIdKey) + "=") != std::string::npos) return address;
    return appendingQueryItem(address, kCommunityIdKey, std::to_string(communityId));
}

std::string ZOPWebPageAddress::withVersionOf(const std::string& link, const std::optional<core::Url>& page) {
    const auto version = page ? queryValue(*page, kVersionKey) : std::nullopt;
    if (!version) return link;
    const auto url = core::Url::parse(link);
    if (url && queryValue(*url, kVersionKey)) return link;
    return appendingQueryItem(link, kVersionKey, *version);
}
