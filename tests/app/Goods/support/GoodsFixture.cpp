/*
 * Puts the process-wide state that the goods code reads into a known shape, and builds the shop
 * and item models a test runs against. GoodsState replaces shared objects while it lives, so it
 * must outlast the code under test. Offsets from fieldsForState() go through team(), which turns
 * them into absolute times.
 */
#include "tests/app/Goods/support/GoodsFixture.h"

#include "app/Foundation/ZOPAppShell.h"
#include "app/Manager/ZOPResidentState.h"
#include "platform/core/RunLoop.h"

namespace goodstest {

// The current prompts are copied in the initializer list because the body overwrites them.
GoodsState::GoodsState() : saved_(ZOPShopCarPrompts::current()) {
    // Runs tasks left in the queue first, so they can't act on the state set up below.
    core::RunLoop::main().runUntilIdle();
    residentstate::reset();
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    ZOPAppShell::setDelegate(&shell_);
    // The lambdas capture `this`, so they must be taken out again before this object dies. The
    // alert's answer is given inside the cart's own call, so its follow-up runs synchronously.
    ZOPShopCarPrompts::current() = ZOPShopCarPrompts{
        [this](const std::string& text) { shown.push_back("error:" + text); },
        [this](const std::string& text) { shown.push_back("message:" + text); },
        [this](const std::string&, const std::string&, const std::string&, const std::string&,
               std::function<void(bool)> answer) { answer(confirmAnswer); },
    };
}

GoodsState::~GoodsState() {
    // Drained while the recording prompts and the shell are still installed, so late tasks don't
    // reach the restored ones.
    core::RunLoop::main().runUntilIdle();
    ZOPShopCarPrompts::current() = saved_;
    // `shell_` is a member and dies right after this body, so the delegate must stop pointing at
    // it.
    ZOPAppShell::setDelegate(nullptr);
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    residentstate::reset();
}

std::shared_ptr<ZOPPartner> shop(std::int64_t id) {
    auto partner = std::make_shared<ZOPPartner>();
    partner->id = id;
    partner->title = "邻家小馆";
    partner->cartable = 1;
    partner->delivery_begin_money = "20";
    partner->rawDelivery_end_money = "50";
    partner->rawDelivery_fee = "5";
    return partner;
}

std::shared_ptr<ZOPTeam> team(const nlohmann::json& extra) {
    // Read once, so that both ends of the sale window and the offsets below share one base.
    const std::int64_t now = ZOPResidentState::serverNow();
    nlohmann::json fields = {{"id", 101},
                             {"partner_id", 7},
                             {"title", "手工水饺 一斤装"},
                             {"team_price", "12.50"},
                             {"market_price", "18.00"},
                             {"max_number", 100},
                             {"now_number", 10},
                             {"begin_time", now - 3600},
                             {"expire_time", now + 3600}};
    // `begin` and `expire` are translated and not stored under their own names: {"begin", 600}
    // becomes begin_time = now + 600. Other keys replace the default or are added.
    for (const auto& [key, value] : extra.items()) {
        if (key == "begin") {
            fields["begin_time"] = now + value.get<std::int64_t>();
        } else if (key == "expire") {
            fields["expire_time"] = now + value.get<std::int64_t>();
        } else {
            fields[key] = value;
        }
    }
    return ZOPTeam::sharedFromJSON(fields);
}

// The values work against the defaults of team(). State 0 begins in 600 s, before the expiry at
// now + 3600; state 1 ended 600 s ago; state 2 has now_number reach the default max_number of 100.
// State 4 lands in `default`, since the unchanged item is already on sale.
nlohmann::json fieldsForState(std::int64_t state) {
    switch (state) {
        case 0:
            return {{"begin", 600}};
        case 1:
            return {{"expire", -600}};
        case 2:
            return {{"now_number", 100}};
        case 3:
            return {{"vuz", 1}, {"support_express", 0}};
        case 5:
            return {{"presale", 1}};
        default:
            return nlohmann::json::object();
    }
}

}  // namespace goodstest
