#include "app/Manager/ZOPNetAPICall.h"

#include "app/Model/Mapping/JSONValueMapping.h"

const nlohmann::json& ZOPNetAPICall::dataOf(const nlohmann::json& answer) {
    static const nlohmann::json none;
    if (!answer.is_object()) return none;
    auto it = answer.find("data");
    return it == answer.end() ? none : *it;
}

std::int64_t ZOPNetAPICall::integerOf(const nlohmann::json& value) {
    std::int64_t number = 0;
    std::string ignored;
    if (!jsonmodel::read(value, number, ignored)) return 0;
    return number;
}

ZOPNetAPICall::Task ZOPNetAPICall::answer(ZOPNetAPIManager::JSONBlock block, Then then) const {
    return send<nlohmann::json>([](const nlohmann::json& whole) { return whole; }, std::move(block), then);
}

ZOPNetAPICall::Task ZOPNetAPICall::data(ZOPNetAPIManager::JSONBlock block, Then then) const {
    return send<nlohmann::json>([](const nlohmann::json& whole) { return dataOf(whole); }, std::move(block),
                                then);
}

ZOPNetAPICall::Task ZOPNetAPICall::number(ZOPNetAPIManager::NumberBlock block) const {
    return send<std::optional<std::int64_t>>(
        [](const nlohmann::json& whole) { return std::optional<std::int64_t>(numberOf(whole)); },
        std::move(block), Then::nothing);
}

ZOPNetAPICall::Task ZOPNetAPICall::tokenLogin(const std::shared_ptr<const Sources>& sources,
                                              ZOPNetAPIManager::ModelBlock<ZOPUser> block) {
    return ZOPNetAPICall(sources, "zop.u.tokenLogin", {{"blackBox", sources->blackBox()}})
        .model<ZOPUser>(std::move(block), Then::storeUser);
}
