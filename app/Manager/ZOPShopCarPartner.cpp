/*
 * Works out a shop entry's totals, delivery rules and order text from its lines on every call.
 * Nothing is cached, so a changed quantity shows at once. price() feeds canDelivery() and
 * freeDelivery(), and showDeliveryTip() combines both.
 */
#include "app/Manager/ZOPShopCarPartner.h"

#include <nlohmann/json.hpp>

#include "app/Foundation/Categories/NSString+Common.h"
#include "app/Manager/ZOPResidentState.h"
#include "app/Manager/ZOPShopCarTeam.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"

namespace {

// A threshold at or above this amount means that delivery is never free.
constexpr double kNeverFreeThreshold = 100000.0;

}  // namespace

ZOPShopCarPartner::ZOPShopCarPartner(std::shared_ptr<ZOPPartner> partner) : partner_(std::move(partner)) {}

std::int64_t ZOPShopCarPartner::quantity() const {
    std::int64_t total = 0;
    for (const auto& [id, line] : shopCarTeams_) total += line->quantity();
    return total;
}

double ZOPShopCarPartner::price() const {
    double total = 0.0;
    for (const auto& [id, line] : shopCarTeams_) {
        // A line without an item adds nothing here, though quantity() still counts its units.
        if (!line->team()) continue;
        total += leadingDoubleValue(line->team()->team_price()) * static_cast<double>(line->quantity());
    }
    // Rounding the sum clears binary residue, so three units at 0.1 give 0.3 and compare cleanly
    // with a threshold.
    return moneyFloatValue(total);
}

std::int64_t ZOPShopCarPartner::tohome() const {
    if (realShopCar_) {
        if (!partner_) return 0;
        return partner_->vuz != 0 || partner_->tohome == "Y" ? 1 : 0;
    }
    // Outside the cart the line with the lowest item id decides for the whole entry; without lines
    // the answer is 0.
    if (shopCarTeams_.empty() || !shopCarTeams_.begin()->second->team()) return 0;
    const ZOPTeam& first = *shopCarTeams_.begin()->second->team();
    return first.vuz != 0 || first.tohome == "Y" ? 1 : 0;
}

bool ZOPShopCarPartner::canDelivery() const {
    const double minimum = partner_ ? moneyFloatValue(partner_->delivery_begin_money) : 0.0;
    return price() >= minimum;
}

bool ZOPShopCarPartner::freeDelivery() const {
    const double threshold =
        partner_ ? moneyFloatValue(ZOPResidentState::delivery_end_money(*partner_)) : 0.0;
    return price() >= threshold && threshold < kNeverFreeThreshold;
}

// With a minimum of 20 and a threshold of 50, amounts 15 and 30 show the hint and 50 hides it.
// With a threshold of 100000, only 15 shows it.
bool ZOPShopCarPartner::showDeliveryTip() const {
    if (!canDelivery()) return true;
    const double threshold =
        partner_ ? moneyFloatValue(ZOPResidentState::delivery_end_money(*partner_)) : 0.0;
    if (threshold >= kNeverFreeThreshold) return false;
    return !freeDelivery();
}

std::string ZOPShopCarPartner::cart() const {
    // ordered_json keeps "team_id" before "quantity"; without usable lines the text is "[]".
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const auto& [id, line] : shopCarTeams_) {
        if (line->quantity() == 0 || !line->team()) continue;
        lines.push_back({{"team_id", line->team()->id}, {"quantity", line->quantity()}});
    }
    return lines.dump();
}
