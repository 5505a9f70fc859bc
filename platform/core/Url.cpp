/*
 * Parses, resolves and rebuilds URLs by cutting the text into parts that are stored exactly as
 * written. parse() checks each part against the characters allowed in it and hands the authority
 * to parseAuthority(), so a Url it returns holds only well-formed parts. Percent-decoding waits
 * for the accessors, which lets string() give back the encoded text and keeps an escaped delimiter
 * from being taken for a real one. resolved() parses its reference in the same way, then combines
 * the stored parts of both URLs without decoding them.
 */
#include "platform/core/Url.h"

#include <algorithm>
#include <cctype>

namespace core {
namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Whether every character of `part` is a percent escape or satisfies `allowed`.
template <typename Allowed>
bool consistsOf(std::string_view part, Allowed allowed) {
    // An escape needs two hex digits after the percent sign, so "%4" at the end of the part fails
    // on the length test before any digit is read. A good escape is skipped whole, and its
    // characters never reach the predicate. An empty part passes.
    for (std::size_t k = 0; k < part.size(); ++k) {
        if (part[k] == '%') {
            if (k + 2 >= part.size() || !isHexDigit(part[k + 1]) || !isHexDigit(part[k + 2])) return false;
            k += 2;
        } else if (!allowed(part[k])) {
            return false;
        }
    }
    return true;
}

// The slash is included because the path is checked in one piece, not segment by segment.
bool isPathChar(char c) {
    return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '/';
}
// Serves for fragments as well as queries. "#" is not in the set, so a second "#" in the text
// makes parse() fail.
bool isQueryChar(char c) {
    return isPathChar(c) || c == '?';
}

bool isValidScheme(std::string_view s) {
    if (s.empty() || !isAlpha(s[0])) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

// RFC 3986, section 5.2.4.
std::string removeDotSegments(std::string_view input) {
    // Each pass shortens the input, so the loop ends. For "/a/../c", "/a" moves to the output,
    // "/../c" becomes "/c" and takes "/a" back off, and the result is "/c".
    std::string in(input);
    std::string out;
    while (!in.empty()) {
        if (in.rfind("../", 0) == 0) {
            in.erase(0, 3);
        } else if (in.rfind("./", 0) == 0) {
            in.erase(0, 2);
        } else if (in.rfind("/./", 0) == 0) {
            in.replace(0, 3, "/");
        } else if (in == "/.") {
            in = "/";
        } else if (in.rfind("/../", 0) == 0 || in == "/..") {
            in = in == "/.." ? "/" : in.substr(3);
            // Drops the last segment together with its slash. With nothing left to drop the output
            // just stays empty, so "/../a" gives "/a" and cannot climb above the root.
            const auto slash = out.rfind('/');
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (in == "." || in == "..") {
            in.clear();
        } else {
            // The search starts at 1 to pass over a leading slash, so a segment moves with the
            // slash before it and the next slash stays in the input for the following pass.
            const std::size_t next = in.find('/', 1);
            const std::size_t length = next == std::string::npos ? in.size() : next;
            out.append(in, 0, length);
            in.erase(0, length);
        }
    }
    return out;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    // Empty text is refused here, so resolved() has to treat the empty reference separately.
    if (text.empty()) return std::nullopt;
    Url url;
    std::string_view rest = text;

    // The order of the cuts matters. The fragment goes first because it may contain "?", and the
    // query next because it may contain ":" and "/", which would otherwise mislead the search for
    // the scheme and the authority.
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        const std::string_view fragment = rest.substr(hash + 1);
        if (!consistsOf(fragment, isQueryChar)) return std::nullopt;
        url.fragment_ = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        const std::string_view query = rest.substr(question + 1);
        if (!consistsOf(query, isQueryChar)) return std::nullopt;
        url.query_ = std::string(query);
        rest = rest.substr(0, question);
    }
    const auto colon = rest.find(':');
    const auto slash = rest.find('/');
    // A colon after the first slash belongs to the path: "a/b:c" is a relative path, while "a:b/c"
    // has the scheme "a".
    if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
        // The first segment holds ":": it must be a scheme (a relative path may not start that way).
        const std::string_view scheme = rest.substr(0, colon);
        if (!isValidScheme(scheme)) return std::nullopt;
        url.scheme_ = std::string(scheme);
        rest = rest.substr(colon + 1);
    }
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        const auto end = rest.find('/');
        url.authority_ = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
        if (!url.parseAuthority()) return std::nullopt;
    }
    // After an authority the rest is either empty or starts with "/", since the authority was cut
    // at the first slash.
    if (!consistsOf(rest, isPathChar)) return std::nullopt;
    url.path_ = std::string(rest);
    return url;
}

// Splits the stored authority into user info, host and port, and returns false if one of them is
// malformed. The authority itself stays unchanged, because string() writes that and not the
// pieces.
bool Url::parseAuthority() {
    std::string_view rest = *authority_;
    // Cuts at the first "@". Another one would end up in the host, where it is not allowed, and so
    // fails the parse.
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        userInfo_ = std::string(rest.substr(0, at));
        if (!consistsOf(userInfo_, [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; }))
            return false;
        rest = rest.substr(at + 1);
    }
    std::string_view portText;
    bool hasPort = false;
    if (!rest.empty() && rest[0] == '[') {
        const auto close = rest.find(']');
        // Demands at least two characters between the brackets, so literal[0] below exists: "[::]"
        // closes at index 3 and passes, "[v]" closes at 2 and fails.
        if (close == std::string_view::npos || close < 3) return false;
        const std::string_view literal = rest.substr(1, close - 1);
        const bool future = literal[0] == 'v' || literal[0] == 'V';
        const bool ok = future
                            ? consistsOf(literal.substr(1),
                                         [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; })
                            : std::all_of(literal.begin(), literal.end(),
                                          [](char c) { return isHexDigit(c) || c == ':' || c == '.'; }) &&
                                  literal.find(':') != std::string_view::npos;
        if (!ok) return false;
        // The brackets stay in the stored host; host() takes them off.
        host_ = std::string(rest.substr(0, close + 1));
        rest = rest.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            hasPort = true;
            portText = rest.substr(1);
        }
    } else {
        const auto colon = rest.find(':');
        host_ = std::string(rest.substr(0, colon));
        if (colon != std::string_view::npos) {
            hasPort = true;
            portText = rest.substr(colon + 1);
        }
        if (!consistsOf(host_, [](char c) { return isUnreserved(c) || isSubDelim(c); })) return false;
    }
    // A colon with no digits after it is accepted and leaves the port unset, as in "host:".
    if (hasPort && !portText.empty()) {
        // At most five digits reach stoi, so the largest number is 99999, which fits an int and is
        // then held to 65535. Leading zeros count towards the five.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), isDigit)) return false;
        const int port = std::stoi(std::string(portText));
        if (port > 65535) return false;
        port_ = port;
    }
    return true;
}

std::optional<Url> Url::resolved(std::string_view reference) const {
    // The empty reference names the base itself (without its fragment).
    const auto parsed = reference.empty() ? std::optional<Url>(Url()) : parse(reference);
    if (!parsed) return std::nullopt;
    const Url& r = *parsed;
    Url t;
    // A reference with its own scheme takes nothing from the base; only its dot segments are
    // removed.
    if (r.scheme_) {
        t = r;
        t.path_ = removeDotSegments(r.path_);
    } else {
        if (r.authority_) {
            t = r;
            t.path_ = removeDotSegments(r.path_);
        } else {
            if (r.path_.empty()) {
                // With no path in the reference the base path is kept, and the base query too
                // unless the reference brings one: "?y" against "/a?x" gives "/a?y".
                t.path_ = path_;
                t.query_ = r.query_ ? r.query_ : query_;
            } else {
                if (r.path_[0] == '/') {
                    t.path_ = removeDotSegments(r.path_);
                } else {
                    std::string merged;
                    if (authority_ && path_.empty()) {
                        merged = "/" + r.path_;
                    } else {
                        // The reference replaces everything after the base path's last slash:
                        // "../c" against "/a/b" merges to "/a/../c", which reduces to "/c".
                        const auto slash = path_.rfind('/');
                        merged = (slash == std::string::npos ? std::string() : path_.substr(0, slash + 1)) +
                                 r.path_;
                    }
                    t.path_ = removeDotSegments(merged);
                }
                t.query_ = r.query_;
            }
            t.authority_ = authority_;
            t.userInfo_ = userInfo_;
            t.host_ = host_;
            t.port_ = port_;
        }
        t.scheme_ = scheme_;
    }
    // The base's fragment is never carried over, whichever branch was taken.
    t.fragment_ = r.fragment_;
    return t;
}

std::string Url::scheme() const {
    std::string s = scheme_.value_or("");
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Url::host() const {
    // A bracketed literal is returned without decoding; other hosts are decoded.
    if (host_.size() >= 2 && host_.front() == '[') return host_.substr(1, host_.size() - 2);
    return percentDecodeLossy(host_);
}

std::string Url::user() const {
    // The split at ":" comes before decoding, so an escaped colon (%3A) stays part of the name.
    // Without a colon the whole user info is the user.
    return percentDecodeLossy(userInfo_.substr(0, userInfo_.find(':')));
}

std::string Url::password() const {
    const auto colon = userInfo_.find(':');
    return colon == std::string::npos ? std::string() : percentDecodeLossy(userInfo_.substr(colon + 1));
}

std::string Url::path() const {
    return percentDecodeLossy(path_);
}

std::vector<UrlQueryItem> Url::queryItems() const {
    std::vector<UrlQueryItem> items;
    if (!query_) return items;
    const std::string_view query = *query_;
    std::size_t start = 0;
    // The last piece ends at the query's size, which puts start one past it and stops the loop.
    // "a=1&&b" gives "a" with the value "1" and "b" without a value.
    while (start <= query.size()) {
        const auto end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const auto equals = piece.find('=');
            UrlQueryItem item{percentDecodeLossy(piece.substr(0, equals)), std::nullopt};
            if (equals != std::string_view::npos) item.value = percentDecodeLossy(piece.substr(equals + 1));
            items.push_back(std::move(item));
        }
        start = end + 1;
    }
    return items;
}

std::optional<std::string> Url::queryValue(std::string_view name) const {
    for (auto& item : queryItems()) {
        // Names are compared after decoding, and case matters. A missing name gives nothing, which
        // callers can tell from an empty value.
        if (item.name == name) return item.value.value_or("");
    }
    return std::nullopt;
}

// A present but empty query or fragment still gets its "?" or "#". Equality compares this text, so
// two URLs are equal only when written alike.
std::string Url::string() const {
    std::string out;
    if (scheme_) out += *scheme_ + ":";
    if (authority_) {
        out += "//" + *authority_;
    } else if (path_.rfind("//", 0) == 0) {
        out += "/.";  // keeps a path that starts with "//" from reading as an authority
    }
    out += path_;
    if (query_) out += "?" + *query_;
    if (fragment_) out += "#" + *fragment_;
    return out;
}

}  // namespace core
