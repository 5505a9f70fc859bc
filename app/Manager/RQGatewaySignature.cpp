#include "app/Manager/RQGatewaySignature.h"

#include <charconv>

#include "app/Foundation/Categories/NSData+MD5.h"
#include "platform/core/PercentEncoding.h"

namespace {

void appendValueText(std::string& out, const nlohmann::json& value) {
    char buffer[64];
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            out += value.get_ref<const std::string&>();
            return;
        case nlohmann::json::value_t::number_integer: {
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<std::int64_t>());
            out.append(buffer, result.ptr);
            return;
        }
        case nlohmann::json::value_t::number_unsigned: {
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<std::uint64_t>());
            out.append(buffer, result.ptr);
            return;
        }
        case nlohmann::json::value_t::number_float: {
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>(),
                                        std::chars_format::general, 16);
            out.append(buffer, result.ptr);
            return;
        }
        case nlohmann::json::value_t::boolean:
            out += value.get<bool>() ? '1' : '0';
            return;
        case nlohmann::json::value_t::null:
            return;
        default:
            out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
    }
}

void appendPair(std::string& out, const std::string& key, const nlohmann::json& value) {
    out += key;
    appendValueText(out, value);
}

}  // namespace

std::string RQGatewaySignature::valueText(const nlohmann::json& value) {
    std::string text;
    appendValueText(text, value);
    return text;
}

std::string RQGatewaySignature::paramsSignString(const nlohmann::json& common, const nlohmann::json& params) {
    // Both objects keep their members ordered by key in code order, the signing order: walk them side by
    // side, a call parameter taking the place of a common one of the same name.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& a = common.is_object() ? common : empty;
    const nlohmann::json& b = params.is_object() ? params : empty;
    std::string text;
    text.reserve(512);
    auto i = a.items().begin(), iEnd = a.items().end();
    auto j = b.items().begin(), jEnd = b.items().end();
    while (i != iEnd || j != jEnd) {
        if (j == jEnd || (i != iEnd && i.key() < j.key())) {
            appendPair(text, i.key(), i.value());
            ++i;
        } else {
            if (i != iEnd && i.key() == j.key()) ++i;
            appendPair(text, j.key(), j.value());
            ++j;
        }
    }
    return text;
}

std::string RQGatewaySignature::signString(const nlohmann::json& common, const nlohmann::json& params,
                                           const std::string& secret) {
    std::string text;
    text.reserve(600);
    text += secret;
    text += paramsSignString(common, params);
    text += secret;
    return MD5(text);
}

std::string RQGatewaySignature::packageURL(const nlohmann::json& common, const nlohmann::json& signingSet,
                                           const std::string& secret) {
    std::string url = "gateway?";
    url.reserve(600);
    std::string text;
    for (const auto& [key, value] : common.items()) {
        url += core::percentEncode(key, core::UrlCharset::Unreserved);
        url += '=';
        text.clear();
        appendValueText(text, value);
        url += core::percentEncode(text, core::UrlCharset::Unreserved);
        url += '&';
    }
    url += "sign=";
    url += signString(common, signingSet, secret);
    return url;
}
