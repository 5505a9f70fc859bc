#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace gw {

// One call as the gateway understood it: the query parameters, the JSON body and, once checked, the user.
struct GatewayRequest {
    std::map<std::string, std::string> query;  // every query parameter except "sign"
    std::string sign;
    nlohmann::json body = nlohmann::json::object();
    std::string api;
    int64_t userId = 0;    // the signed-in user, set only after the token was checked
    bool hasFile = false;  // a multipart call carried the part "file"
    std::string file;

    // The body member as text, or `fallback` when it is missing or not a text/number.
    std::string text(const std::string& key, const std::string& fallback = "") const;
    // The body member as an integer (a numeric text counts), or `fallback`.
    int64_t integer(const std::string& key, int64_t fallback = 0) const;
    bool has(const std::string& key) const { return body.contains(key); }
    std::string queryValue(const std::string& key) const;
};

}  // namespace gw
