#include "platform/net/HttpUrl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace net {

namespace {

bool hasScheme(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

// Removes "." and ".." segments from an absolute path.
std::string removeDotSegments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 1;
    bool trailingSlash = false;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const std::string segment =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const bool last = slash == std::string::npos;
        if (segment == ".") {
            trailingSlash = last;
        } else if (segment == "..") {
            if (!out.empty()) out.pop_back();
            trailingSlash = last;
        } else {
            out.push_back(segment);
            trailingSlash = false;
        }
        if (last) break;
        start = slash + 1;
    }
    std::string result;
    for (const auto& segment : out) result += "/" + segment;
    if (trailingSlash || result.empty()) result += "/";
    return result;
}

// Splits "path?query#fragment" into the path and the rest (query with its "?", fragment dropped).
std::pair<std::string, std::string> splitPath(const std::string& text) {
    const std::string noFragment = text.substr(0, text.find('#'));
    const auto question = noFragment.find('?');
    if (question == std::string::npos) return {noFragment, ""};
    return {noFragment.substr(0, question), noFragment.substr(question)};
}

}  // namespace

std::string HttpUrl::origin() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::optional<HttpUrl> HttpUrl::parse(const std::string& text) {
    const auto separator = text.find("://");
    if (separator == std::string::npos || !hasScheme(text)) return std::nullopt;
    HttpUrl url;
    url.scheme = text.substr(0, separator);
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;

    const auto authorityStart = separator + 3;
    const auto authorityEnd = text.find_first_of("/?#", authorityStart);
    const std::string authority =
        text.substr(authorityStart,
                    authorityEnd == std::string::npos ? std::string::npos : authorityEnd - authorityStart);
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;

    std::string portText;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        url.host = authority.substr(0, close + 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            portText = rest.substr(1);
        }
    } else {
        const auto colon = authority.find(':');
        url.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (url.host.empty() || url.host.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
    if (!portText.empty()) {
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), ::isdigit))
            return std::nullopt;
        url.port = std::stoi(portText);
        if (url.port < 1 || url.port > 65535) return std::nullopt;
    } else {
        url.port = url.scheme == "https" ? 443 : 80;
    }

    std::string rest = authorityEnd == std::string::npos ? "" : text.substr(authorityEnd);
    auto [path, query] = splitPath(rest);
    if (path.empty()) path = "/";
    url.target = escapeUnsafe(removeDotSegments(path) + query);
    return url;
}

std::string HttpUrl::resolve(const std::string& base, const std::string& reference) {
    if (hasScheme(reference)) return reference;
    const auto separator = base.find("://");
    if (separator == std::string::npos) return reference;
    if (reference.rfind("//", 0) == 0) return base.substr(0, separator + 1) + reference;

    const auto pathStart = base.find_first_of("/?#", separator + 3);
    const std::string origin = base.substr(0, pathStart);
    auto [basePath, baseQuery] = splitPath(pathStart == std::string::npos ? "" : base.substr(pathStart));
    if (basePath.empty() || basePath.back() != '/') basePath += "/";
    if (reference.empty()) return origin + basePath + baseQuery;

    auto [refPath, refQuery] = splitPath(reference);
    std::string path;
    if (refPath.empty()) {
        path = basePath;
    } else if (refPath.front() == '/') {
        path = refPath;
    } else {
        path = basePath + refPath;
    }
    return origin + removeDotSegments(path) + refQuery;
}

std::string HttpUrl::escapeUnsafe(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    appendEscapedUnsafe(out, text);
    return out;
}

void HttpUrl::appendEscapedUnsafe(std::string& out, std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    static const std::array<bool, 256> unsafe = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = c <= 0x20 || c >= 0x7F;
        for (const char c : std::string_view(" \"<>\\^`{|}")) table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    // Runs of safe characters are copied whole.
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!unsafe[c]) continue;
        out.append(text.data() + from, i - from);
        const char escaped[3] = {'%', hex[c >> 4], hex[c & 0xF]};
        out.append(escaped, 3);
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
}

}  // namespace net
