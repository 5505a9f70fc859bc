// Feeds any bytes, as a gateway answer body, through the answer check and the model mapper of every server
// model: nothing the server sends may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Manager/RQAnswerCheck.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "app/Model/ZOPUser.h"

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

// Every server model; a new model adds itself here.
void mapAsEveryModel(const nlohmann::json& value) {
    mapAsEach<ZOPUser, ZOPCity, ZOPPoi, ZOPCommunity, ZOPExpress>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto answer = nlohmann::json::parse(data, data + size, nullptr, false);
    if (answer.is_discarded()) return 0;
    auto error = RQAnswerCheck::check(answer);
    if (error) (void)error->message();
    mapAsEveryModel(answer);
    if (answer.is_object()) {
        auto it = answer.find("data");
        if (it != answer.end()) mapAsEveryModel(*it);
    }
    return 0;
}
