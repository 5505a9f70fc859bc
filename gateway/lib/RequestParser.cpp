#include "gateway/lib/RequestParser.h"

#include <cstdint>

namespace gw {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr size_t maxParameters = 200;
constexpr int maxDepth = 32;

}  // namespace

bool RequestParser::isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        size_t length = byte < 0x80           ? 1
                        : (byte >> 5) == 0x6  ? 2
                        : (byte >> 4) == 0xE  ? 3
                        : (byte >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        uint32_t code = length == 1 ? byte : byte & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing above U+10FFFF.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

bool RequestParser::percentDecode(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

std::variant<GatewayRequest, Reply> RequestParser::parse(std::string_view target, std::string_view body) {
    GatewayRequest request;
    auto mark = target.find('?');
    std::string_view query = mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
    if (auto hash = query.find('#'); hash != std::string_view::npos) {
        query = query.substr(0, hash);
    }
    size_t count = 0;
    bool haveSign = false;
    while (!query.empty()) {
        auto amp = query.find('&');
        std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (item.empty()) {
            continue;
        }
        if (++count > maxParameters) {
            return Reply::failure(ReplyCode::badRequest, "请求参数过多");
        }
        auto eq = item.find('=');
        std::string key, value;
        if (!percentDecode(item.substr(0, eq), key) ||
            !percentDecode(eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1), value) ||
            !isUtf8(key) || !isUtf8(value)) {
            return Reply::failure(ReplyCode::badRequest, "请求参数格式错误");
        }
        if (request.query.count(key) > 0 || (key == "sign" && haveSign)) {
            return Reply::failure(ReplyCode::badRequest, "请求参数重复: " + key);
        }
        if (key == "sign") {
            request.sign = std::move(value);
            haveSign = true;
        } else {
            request.query.emplace(std::move(key), std::move(value));
        }
    }
    for (const char* key : commonKeys) {
        if (request.query.count(key) == 0) {
            return Reply::failure(ReplyCode::missingParameter, std::string("缺少公共参数") + key);
        }
    }
    if (!haveSign) {
        return Reply::failure(ReplyCode::missingParameter, "缺少公共参数sign");
    }
    request.api = request.query["api"];
    if (!body.empty()) {
        bool tooDeep = false;
        auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > maxDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        };
        request.body = nlohmann::json::parse(body, limitDepth, false);
        if (tooDeep || request.body.is_discarded() || !request.body.is_object()) {
            return Reply::failure(ReplyCode::badRequest, "请求内容不是JSON对象");
        }
    }
    return request;
}

}  // namespace gw
