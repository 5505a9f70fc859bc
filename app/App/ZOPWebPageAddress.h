#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Url.h"

// What the in-app web page adds to the addresses it opens: the resident's community on the product's own
// pages, and the page version ("v") that a page hands on to the pages it opens. Items always go into the
// query, before any "#fragment".
class ZOPWebPageAddress {
  public:
    static constexpr const char* kCommunityIdKey = "community_id";
    static constexpr const char* kVersionKey = "v";

    // An http(s) page of the product's domain without "community_id=" in its query gets
    // "community_id=<communityId>"; every other address stays as it is.
    static std::string withCommunityId(const std::string& address, std::int64_t communityId);
    // The link with the "v" of `page`'s query, when `page` has a non-empty one and the link has none.
    static std::string withVersionOf(const std::string& link, const std::optional<core::Url>& page);
    // The address with "key=value" added to its query ("?" or "&"), before any fragment; the value is
    // percent-encoded.
    static std::string appendingQueryItem(const std::string& address, const std::string& key,
                                          const std::string& value);
};
