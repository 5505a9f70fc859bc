#include "app/Manager/RQGatewaySignature.h"

#include <charconv>

#include "app/Foundation/Categories/NSData+MD5.h"
#include "platform/net/HttpUrl.h"

std::string RQGatewaySignature::valueText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return value.get<std::string>();
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float: {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>(),
                                        std::chars_format::general, 16);
            return std::string(buffer, result.ptr);
        }
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case nlohmann::json::value_t::null:
            return "";
        default:
            return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

std::string RQGatewaySignature::paramsSignString(const nlohmann::json& common, const nlohmann::json& params) {
    // A JSON object keeps its members ordered by key in code order, which is the signing order.
    nlohmann::json merged = common.is_object() ? common : nlohmann::json::object();
    if (params.is_object()) merged.update(params);
    std::string text;
    for (const auto& [key, value] : merged.items()) {
        text += key;
        text += valueText(value);
    }
    return text;
}

std::string RQGatewaySignature::signString(const nlohmann::json& common, const nlohmann::json& params,
                                           const std::string& secret) {
    return MD5(secret + paramsSignString(common, params) + secret);
}

std::string RQGatewaySignature::packageURL(const nlohmann::json& common, const nlohmann::json& signingSet,
                                           const std::string& secret) {
    std::string url = "gateway?";
    for (const auto& [key, value] : common.items()) {
        url += key;
        url += '=';
        url += valueText(value);
        url += '&';
    }
    url += "sign=";
    url += signString(common, signingSet, secret);
    return net::HttpUrl::escapeUnsafe(url);
}
