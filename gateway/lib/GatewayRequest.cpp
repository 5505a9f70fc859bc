/*
 * Reads values out of a call's JSON body and query without ever trusting their type: a missing or
 * unsuitable member gives the caller's fallback.
 */
#include "gateway/lib/GatewayRequest.h"

#include "gateway/lib/Signature.h"

#include <charconv>

namespace gw {

std::string GatewayRequest::text(const std::string& key, const std::string& fallback) const {
    auto it = body.find(key);
    if (it == body.end() || !(it->is_string() || it->is_number())) {
        return fallback;
    }
    return Signature::valueText(*it);
}

int64_t GatewayRequest::integer(const std::string& key, int64_t fallback) const {
    auto it = body.find(key);
    if (it == body.end()) {
        return fallback;
    }
    if (it->is_number_integer()) {
        return it->get<int64_t>();
    }
    if (it->is_number_float()) {
        double value = it->get<double>();
        // The bounds stay inside the int64_t range, since casting a larger double is undefined;
        // NaN fails both comparisons. 3.9 becomes 3.
        return value > -9.2e18 && value < 9.2e18 ? static_cast<int64_t>(value) : fallback;
    }
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        int64_t value = 0;
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The whole text must be a number: "12" gives 12, while "12x", "" or an overflowing value
        // gives the fallback.
        return error == std::errc() && end == s.data() + s.size() ? value : fallback;
    }
    return fallback;
}

std::string GatewayRequest::queryValue(const std::string& key) const {
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

}  // namespace gw
