#include "app/Manager/RQAnswerCheck.h"

#include "app/Model/Mapping/JSONValueMapping.h"

std::int64_t RQAnswerCheck::code(const nlohmann::json& answer) {
    std::int64_t value = 0;
    if (!answer.is_object()) return value;
    auto it = answer.find("code");
    if (it == answer.end()) return value;
    std::string ignored;
    if (!jsonmodel::read(*it, value, ignored)) return 0;
    return value;
}

std::optional<ZOPError> RQAnswerCheck::check(const nlohmann::json& answer) {
    if (!answer.is_object()) return ZOPError::unusableAnswer("the answer is not a JSON object");
    std::int64_t value = code(answer);
    if (value == kSuccessCode) return std::nullopt;
    return ZOPError::server(value, answer);
}

bool RQAnswerCheck::signsOut(const ZOPError& error) {
    return error.domain() == ZOPError::kNetWorkDomain && error.code() >= 202 && error.code() <= 204;
}

bool RQAnswerCheck::isSilenced(const ZOPError& error, std::string_view api) {
    if (api == "zop.g.getGroupBuyDetail") return true;
    return api == "zop.u.login" && error.domain() == ZOPError::kNetWorkDomain && error.code() == 207;
}
