#pragma once

#include "gateway/lib/GatewayRequest.h"
#include "gateway/lib/Reply.h"

#include <string>
#include <string_view>
#include <variant>

namespace gw {

// Turns the raw request target ("/gateway?api=...&sign=...") and body into a GatewayRequest, or into the
// refusal to send back. Checks the form only; RequestCheck checks key, signature and token.
class RequestParser {
  public:
    static constexpr const char* commonKeys[] = {
        "ttid",      "userRole", "api",        "apiVersion", "timestamp", "appKey", "appVersion", "osType",
        "osVersion", "hwId",     "mobileType", "userId",     "ctid",      "cmmid",  "token"};

    static std::variant<GatewayRequest, Reply> parse(std::string_view target, std::string_view body);
    // True when the bytes are well-formed UTF-8 (every answer is JSON text, so every text taken in must be).
    static bool isUtf8(std::string_view text);
    // Percent-decoding of one query component; "+" stays "+". Returns false on a broken escape.
    static bool percentDecode(std::string_view text, std::string& out);
};

}  // namespace gw
