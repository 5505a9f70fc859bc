#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Manager/ZOPShopCarPrompts.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "tests/app/Model/ResidentStateForTesting.h"

namespace goodstest {

// The resident's state the goods rules read, in a known shape: settings reset, network up, the cart's
// refusals recorded instead of shown. Restores everything on destruction.
class GoodsState {
  public:
    GoodsState();
    ~GoodsState();
    GoodsState(const GoodsState&) = delete;
    GoodsState& operator=(const GoodsState&) = delete;

    // What the cart showed, as "error:<text>" or "message:<text>".
    std::vector<std::string> shown;
    // How the resident answers the cart's alerts (true: the confirm button).
    bool confirmAnswer = true;

  private:
    residentstate::NetworkShell shell_;
    ZOPShopCarPrompts saved_;
};

// A shop of `id` that takes goods into the cart.
std::shared_ptr<ZOPPartner> shop(std::int64_t id = 7);

// An item of shop 7 on sale now (state 4) with the fields of `extra` laid over it. `begin` and `expire` are
// seconds from the server's now.
std::shared_ptr<ZOPTeam> team(const nlohmann::json& extra = nlohmann::json::object());
// The offsets from now that put an item into each sale state (0 to 5), as fields for team().
nlohmann::json fieldsForState(std::int64_t state);

}  // namespace goodstest
