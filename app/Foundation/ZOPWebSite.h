#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The product's own web pages. Their host (ZOPWebHost) is where the application builds page addresses; their
// domain (ZOPWebDomain) decides which pages are the product's own. Both are deployment values of the settings
// file ("webHost", "webDomain"); without them, the product's public site.
class ZOPWebSite {
  public:
    static constexpr const char* kHostSetting = "webHost";
    static constexpr const char* kDomainSetting = "webDomain";
    static constexpr const char* kDefaultHost = "m.quilvane.com";
    static constexpr const char* kDefaultDomain = "quilvane.com";

    // ZOPWebHost: a host name without scheme.
    static std::string host();
    // ZOPWebDomain.
    static std::string domain();
    // Whether `host` is the domain itself or a host under it (ends with "." and the domain); letter case
    // does not count. "evilquilvane.com" and "quilvane.com.evil.net" are not the product's.
    static bool isOwnHost(std::string_view host);

    // The product's page of a community notice (by the notice's `notice_id`) and the community's steward
    // page, on ZOPWebHost.
    static std::string noticePageURL(std::int64_t noticeId, std::int64_t communityId);
    static std::string stewardPageURL(std::int64_t communityId);
    // A page of the product by its path on ZOPWebHost; none for an empty path.
    static std::optional<std::string> webPageURL(const std::string& path);
};
