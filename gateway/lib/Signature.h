#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace gw {

// The request signature of the gateway protocol: MD5 over the secret, every parameter as key followed by its
// value's text in key order, and the secret again.
class Signature {
  public:
    using Parameters = std::map<std::string, nlohmann::json>;

    // The text a parameter value contributes: texts as they are, integers in decimal, floating-point numbers
    // with at most 16 significant digits and no trailing zeros.
    static std::string valueText(const nlohmann::json& value);
    // The text that is digested, secret on both sides.
    static std::string signingText(const Parameters& merged, const std::string& secret);
    static std::string sign(const Parameters& merged, const std::string& secret);
};

}  // namespace gw
