#include "app/Manager/RQCommonParameters.h"

nlohmann::json RQCommonParameters::make(const std::string& api, const RQRequestFacts& facts) {
    return nlohmann::json{
        {"ttid", "appstore"},
        {"userRole", 1},
        {"api", api},
        {"apiVersion", "1.0.0"},
        {"timestamp", facts.timestamp},
        {"appKey", facts.appKey},
        {"appVersion", facts.appVersion},
        {"osType", 1},
        {"osVersion", facts.osVersion},
        {"hwId", facts.hwId},
        {"mobileType", facts.mobileType},
        {"userId", std::to_string(facts.userId)},
        {"ctid", std::to_string(facts.cityId)},
        {"cmmid", std::to_string(facts.communityId)},
        {"token", facts.token},
    };
}
