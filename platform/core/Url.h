#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PercentEncoding.h"

namespace core {

// One name=value piece of a URL's query, percent-decoded. `value` is missing when the piece has no "=".
struct UrlQueryItem {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const UrlQueryItem&) const = default;
};

// A URL or relative reference as RFC 3986 defines it. parse() accepts only well-formed text: no spaces or
// other characters that may not stand in a URL, well-formed percent escapes, a numeric port up to 65535.
class Url {
  public:
    static std::optional<Url> parse(std::string_view text);

    // The reference (absolute or relative) resolved against this URL as base (RFC 3986, section 5.2).
    std::optional<Url> resolved(std::string_view reference) const;

    // The scheme in lower case; empty for a relative reference.
    std::string scheme() const;
    bool hasAuthority() const { return authority_.has_value(); }
    // The host, percent-decoded, without the brackets of an IPv6 address; empty when there is none.
    std::string host() const;
    std::optional<int> port() const { return port_; }
    // The user and password of the authority, percent-decoded; empty when there are none.
    std::string user() const;
    std::string password() const;
    // The path, percent-decoded (invalid UTF-8 becomes U+FFFD).
    std::string path() const;
    // The path as written (percent-encoded).
    const std::string& encodedPath() const { return path_; }
    // The query without "?", as written (percent-encoded); empty when there is none.
    bool hasQuery() const { return query_.has_value(); }
    std::string query() const { return query_.value_or(""); }
    // The fragment without "#", as written; empty when there is none.
    bool hasFragment() const { return fragment_.has_value(); }
    std::string fragment() const { return fragment_.value_or(""); }

    // The query's pieces split at "&", each split at its first "=" (so a value may hold "="), names and
    // values percent-decoded as UTF-8 with invalid sequences replaced by U+FFFD. Empty pieces are skipped.
    std::vector<UrlQueryItem> queryItems() const;
    // The value of the first query item called `name` (an item without "=" gives "").
    std::optional<std::string> queryValue(std::string_view name) const;

    // The whole URL as text.
    std::string string() const;
    bool isRelative() const { return !scheme_.has_value(); }

    bool operator==(const Url& other) const { return string() == other.string(); }

  private:
    bool parseAuthority();

    std::optional<std::string> scheme_;     // as written
    std::optional<std::string> authority_;  // as written: [userinfo@]host[:port]
    std::string userInfo_;
    std::string host_;  // as written, brackets included
    std::optional<int> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace core
