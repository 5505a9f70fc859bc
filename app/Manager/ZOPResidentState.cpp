#include "app/Manager/ZOPResidentState.h"

#include <optional>

#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCommunity.h"
#include "app/Model/ZOPPartner.h"
#include "app/Model/ZOPTeam.h"
#include "platform/core/RunLoop.h"

namespace {

// The city, read only when the shop's fee and threshold are the city's.
std::optional<ZOPCity> cityFor(const ZOPPartner& partner, std::int64_t pointIsExpress) {
    return partner.usesCityDelivery(pointIsExpress) ? ZOPSettings::sharedInstance().city() : std::nullopt;
}

const std::optional<services::Coordinate>& here() {
    return DCLocationManager::sharedLocationManager().location();
}

}  // namespace

std::int64_t ZOPResidentState::serverNow() {
    return static_cast<std::int64_t>(core::RunLoop::main().epochSeconds()) +
           ZOPSettings::sharedInstance().serverTime();
}

std::int64_t ZOPResidentState::pointIsExpress() {
    const auto point = ZOPSettings::sharedInstance().poi();
    return point ? point->is_express : 0;
}

std::int64_t ZOPResidentState::teamState(const ZOPTeam& team) {
    return team.teamStateAt(serverNow(), pointIsExpress());
}

std::int64_t ZOPResidentState::is_express(const ZOPPartner& partner) {
    // The point is read only while the shop's flag is still unknown.
    return partner.is_express(partner.rawIs_express == -1 ? pointIsExpress() : -1);
}

// After is_express the shop's flag is known, so the model reads its own flag whatever point flag it is
// handed.
std::string ZOPResidentState::delivery_fee(const ZOPPartner& partner) {
    const std::int64_t courier = is_express(partner);
    return partner.delivery_fee(courier, cityFor(partner, courier));
}

std::string ZOPResidentState::delivery_end_money(const ZOPPartner& partner) {
    const std::int64_t courier = is_express(partner);
    return partner.delivery_end_money(courier, cityFor(partner, courier));
}

std::string ZOPResidentState::distance(const ZOPPartner& partner) {
    return partner.distance(here());
}

std::string ZOPResidentState::distance2(const ZOPPartner& partner) {
    return partner.distance2(here());
}

std::string ZOPResidentState::distance(const ZOPCommunity& community) {
    return community.distance(here());
}
