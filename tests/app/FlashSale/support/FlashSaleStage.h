#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/Goods/support/GoodsFixture.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/screens/ScreenStage.h"

namespace flashsaletest {

// A flash-sale page driven against scripted server answers: the goods state (the cart's refusals recorded),
// the scripted API manager, a stage to push the page on, the links handed to the router and the screens of
// other subsystems the page opened (by class name, with their properties; each a plain screen here).
class FlashSaleStage {
  public:
    FlashSaleStage();
    ~FlashSaleStage();
    FlashSaleStage(const FlashSaleStage&) = delete;
    FlashSaleStage& operator=(const FlashSaleStage&) = delete;

    // Answers the latest call of `api` with `data` (or a failure); false when there is none.
    bool answer(const std::string& api, const nlohmann::json& data);
    bool fail(const std::string& api);
    // The units in the cart.
    static std::int64_t units();

    goodstest::GoodsState state;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
    std::vector<std::string> routed;
    std::vector<std::pair<std::string, nlohmann::json>> opened;
};

// The flash-sale shop of the answers (a cartable shop 7) as its JSON object.
nlohmann::json shopJson();
// An item of shop 7 on sale now, with `extra` laid over it, as its JSON object.
nlohmann::json teamJson(std::int64_t id, const nlohmann::json& extra = nlohmann::json::object());

}  // namespace flashsaletest
