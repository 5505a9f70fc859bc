#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

// An absolute http or https URL split the way a request needs it, and the resolution of request paths against
// a client's base URL.
struct HttpUrl {
    std::string scheme;  // "http" or "https", lower case
    std::string host;    // as written (an IPv6 literal keeps its brackets)
    int port = 0;        // explicit or the scheme's default
    std::string target;  // path and query, starting with "/", without fragment; unsafe characters escaped

    // "scheme://host:port".
    std::string origin() const;
    std::string text() const { return origin() + target; }

    // Parses an absolute http(s) URL; anything else (other schemes, user info, bad ports) gives nothing.
    static std::optional<HttpUrl> parse(const std::string& text);

    // Resolves `reference` against `base`, which is treated as a directory (a missing final "/" is added), so
    // "gateway?x=1" against "https://h/api" is "https://h/api/gateway?x=1". Absolute references stand alone;
    // "/x" replaces the path; "." and ".." segments are removed.
    static std::string resolve(const std::string& base, const std::string& reference);

    // Percent-escapes the characters that may not stand in a URL (controls, space, quotes, non-ASCII and the
    // like) and leaves everything else, including "%" and reserved characters, as it is.
    static std::string escapeUnsafe(const std::string& text);
    // The same, appended to `out`.
    static void appendEscapedUnsafe(std::string& out, std::string_view text);
};

}  // namespace net
