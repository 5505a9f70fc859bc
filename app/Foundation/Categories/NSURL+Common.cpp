/*
 * Splits a URL's query into a dictionary and tests whether a file URL names something that exists.
 */
#include "app/Foundation/Categories/NSURL+Common.h"

#include "platform/core/PercentEncoding.h"

#include <filesystem>
#include <string_view>

std::map<std::string, std::string> queryParams(const core::Url& url) {
    std::map<std::string, std::string> params;
    const std::string query = url.query();
    // A view into `query`, which must therefore outlive the loop.
    std::string_view rest = query;
    while (url.hasQuery()) {
        const std::size_t amp = rest.find('&');
        const std::string_view piece = rest.substr(0, amp);
        // The value runs to the end of the piece, so "url=https://x?a=b" keeps its own "=".
        const std::size_t equals = piece.find('=');
        if (equals != std::string_view::npos) {
            auto value = core::percentDecode(piece.substr(equals + 1));
            // Assignment lets later pieces win: "a=1&b&a=2" gives only a = 2.
            if (value) params[std::string(piece.substr(0, equals))] = std::move(*value);
        }
        // Without another "&" this was the last piece; npos + 1 would wrap to 0.
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return params;
}

bool addSkipBackupAttributeToItemAtURL(const core::Url& fileUrl) {
    if (fileUrl.scheme() != "file") return false;
    std::error_code error;
    return std::filesystem::exists(fileUrl.path(), error);
}
