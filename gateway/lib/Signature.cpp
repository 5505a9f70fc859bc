#include "gateway/lib/Signature.h"

#include "gateway/lib/Digest.h"

#include <cstdio>

namespace gw {

std::string Signature::valueText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return value.get_ref<const std::string&>();
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<uint64_t>());
        case nlohmann::json::value_t::number_float: {
            char text[64];
            std::snprintf(text, sizeof text, "%.16g", value.get<double>());
            return text;
        }
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "1" : "0";
        case nlohmann::json::value_t::null:
            return "";
        default:
            return value.dump();
    }
}

std::string Signature::signingText(const Parameters& merged, const std::string& secret) {
    std::string text = secret;
    for (const auto& [key, value] : merged) {  // std::map orders keys by plain byte comparison
        text += key;
        text += valueText(value);
    }
    text += secret;
    return text;
}

std::string Signature::sign(const Parameters& merged, const std::string& secret) {
    return Digest::md5Hex(signingText(merged, secret));
}

}  // namespace gw
