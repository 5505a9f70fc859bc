#include "app/Manager/RQCommonParameters.h"

#include <algorithm>
#include <charconv>

namespace {

// Where a common parameter's value comes from.
struct Source {
    enum class Kind { Text, Number, Api, Fact, Count };
    const char* key;
    Kind kind;
    const char* text = nullptr;  // Text and Number: the value as sent
    int number = 0;              // Number: the value in the object form
    std::string RQRequestFacts::*fact = nullptr;
    std::int64_t RQRequestFacts::*count = nullptr;
};

// The fifteen parameters, sorted by name (the signing order) once.
const std::array<Source, RQCommonParameters::kCount>& sources() {
    using K = Source::Kind;
    static const std::array<Source, RQCommonParameters::kCount> table = [] {
        std::array<Source, RQCommonParameters::kCount> t{{
            {"ttid", K::Text, "appstore"},
            {"userRole", K::Number, "1", 1},
            {"api", K::Api},
            {"apiVersion", K::Text, "1.0.0"},
            {"timestamp", K::Fact, nullptr, 0, &RQRequestFacts::timestamp},
            {"appKey", K::Fact, nullptr, 0, &RQRequestFacts::appKey},
            {"appVersion", K::Fact, nullptr, 0, &RQRequestFacts::appVersion},
            {"osType", K::Number, "1", 1},
            {"osVersion", K::Fact, nullptr, 0, &RQRequestFacts::osVersion},
            {"hwId", K::Fact, nullptr, 0, &RQRequestFacts::hwId},
            {"mobileType", K::Fact, nullptr, 0, &RQRequestFacts::mobileType},
            {"userId", K::Count, nullptr, 0, nullptr, &RQRequestFacts::userId},
            {"ctid", K::Count, nullptr, 0, nullptr, &RQRequestFacts::cityId},
            {"cmmid", K::Count, nullptr, 0, nullptr, &RQRequestFacts::communityId},
            {"token", K::Fact, nullptr, 0, &RQRequestFacts::token},
        }};
        std::sort(t.begin(), t.end(),
                  [](const Source& a, const Source& b) { return std::string_view(a.key) < b.key; });
        return t;
    }();
    return table;
}

}  // namespace

nlohmann::json RQCommonParameters::make(const std::string& api, const RQRequestFacts& facts) {
    const Texts texts(api, facts);
    nlohmann::json common = nlohmann::json::object();
    const auto& table = sources();
    for (std::size_t i = 0; i < kCount; ++i) {
        const RQParameterText& p = texts.begin()[i];
        if (table[i].kind == Source::Kind::Number) {
            common[std::string(p.key)] = table[i].number;
        } else {
            common[std::string(p.key)] = std::string(p.value);
        }
    }
    return common;
}

RQCommonParameters::Texts::Texts(std::string_view api, const RQRequestFacts& facts) {
    const auto& table = sources();
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        const Source& s = table[i];
        std::string_view value;
        switch (s.kind) {
            case Source::Kind::Text:
            case Source::Kind::Number:
                value = s.text;
                break;
            case Source::Kind::Api:
                value = api;
                break;
            case Source::Kind::Fact:
                value = facts.*s.fact;
                break;
            case Source::Kind::Count: {
                auto& buffer = numbers_[numbers++];
                const auto end =
                    std::to_chars(buffer.data(), buffer.data() + buffer.size(), facts.*s.count).ptr;
                value = std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
                break;
            }
        }
        items_[i] = {s.key, value};
    }
}
