#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/Manager/ZOPError.h"

// The rules every gateway answer goes through: whether it succeeded, which failures sign the user out and
// which failures the screens handle without the toast.
class RQAnswerCheck {
  public:
    static constexpr std::int64_t kSuccessCode = 200;

    // None when the answer's "code" reads as 200 (a number or a text holding one); otherwise the server
    // error, whose code is the answer's (0 when missing) and whose user information is the answer's "code",
    // "msg" and "data". An answer that is not a JSON object is an unusable answer ("请求异常").
    static std::optional<ZOPError> check(const nlohmann::json& answer);

    // The answer's "code" as an integer; 0 when missing or not a number or a text.
    static std::int64_t code(const nlohmann::json& answer);

    // Server codes 202, 203 and 204: the session is over and the user is signed out.
    static bool signsOut(const ZOPError& error);

    // Failures whose toast stays hidden: code 207 of "zop.u.login" (the login screen handles it) and every
    // error of "zop.g.getGroupBuyDetail" (the group-buy screen handles it).
    static bool isSilenced(const ZOPError& error, std::string_view api);
};
