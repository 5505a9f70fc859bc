// Feeds any bytes, as a gateway answer body, through what the client does with an answer: the response
// serializer (content type, depth limit, JSON), the answer check and the error a failing answer becomes, and
// the model mapper of every server model over the answer, its "data" and each entry of "data". Nothing the
// server sends may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "EveryModel.h"
#include "app/Manager/RQAnswerCheck.h"
#include "app/Manager/RQJSONResponseSerializer.h"

namespace {

template <class Model>
void mapAs(const nlohmann::json& value) {
    if (auto model = Model::fromJSON(value)) {
        // What the object cache does with a model: archive and rebuild it.
        auto back = Model::unarchive(model->archive());
        if (!back) __builtin_trap();
    }
    (void)Model::arrayFromJSON(value);
}

template <class... Models>
void mapAsEach(const nlohmann::json& value) {
    (mapAs<Models>(value), ...);
}

void mapAsEveryModel(const nlohmann::json& value) {
    mapAsEach<QV_EVERY_MODEL>(value);
}

void checkFailure(const ZOPError& error) {
    // Every failure has a text for the resident; only a cancellation has none.
    if (error.message().empty()) __builtin_trap();
    (void)RQAnswerCheck::signsOut(error);
    (void)RQAnswerCheck::isSilenced(error, "zop.u.login");
    (void)error.userInfo().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    net::HttpResult result;
    result.response.status = 200;
    result.response.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    result.response.body.assign(reinterpret_cast<const char*>(data), size);

    nlohmann::json answer;
    if (auto failure = RQJSONResponseSerializer::serialize(result, answer)) {
        checkFailure(*failure);
        return 0;
    }
    if (auto error = RQAnswerCheck::check(answer)) checkFailure(*error);
    mapAsEveryModel(answer);
    if (!answer.is_object()) return 0;
    auto it = answer.find("data");
    if (it == answer.end()) return 0;
    mapAsEveryModel(*it);
    if (it->is_structured()) {
        for (const auto& entry : *it) mapAsEveryModel(entry);
    }
    return 0;
}
