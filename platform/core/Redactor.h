#pragma once

#include <string>
#include <string_view>

namespace core {

// Hides secrets in text before it reaches any log: the value of every query parameter, header, JSON member or
// "name=value" / "name: value" pair whose name mentions a token, signature, password, secret, key, auth or
// cookie becomes "***", and so does every registered secret value wherever it appears.
class Redactor {
  public:
    static std::string redact(std::string_view text);
    // A value that must never appear in a log (for example a signing secret from the settings file).
    static void addSecret(const std::string& value);
};

}  // namespace core
