#include "app/Model/ZOPPartner.h"

#include "app/Model/ZOPDistance.h"
#include "platform/core/NotificationCenter.h"

std::string ZOPPartner::mobile() const {
    return service_mobile.empty() ? rawMobile : service_mobile;
}

std::int64_t ZOPPartner::delivery_days() const {
    return rawDelivery_days == 0 ? 2 : rawDelivery_days;
}

std::string ZOPPartner::delivery_fee(std::int64_t pointIsExpress, const std::optional<ZOPCity>& city) const {
    if (usesCityDelivery(pointIsExpress)) return city ? city->delivery_fee : std::string();
    return rawDelivery_fee;
}

std::string ZOPPartner::delivery_end_money(std::int64_t pointIsExpress,
                                           const std::optional<ZOPCity>& city) const {
    if (usesCityDelivery(pointIsExpress)) return city ? city->delivery_threshold : std::string();
    return rawDelivery_end_money;
}

std::int64_t ZOPPartner::is_express(std::int64_t pointIsExpress) const {
    if (rawIs_express == -1) rawIs_express = pointIsExpress;
    return rawIs_express;
}

void ZOPPartner::setIs_express(std::int64_t value) {
    if (value == rawIs_express || vuz == 0) return;
    rawIs_express = value;
    core::NotificationCenter::defaultCenter().post(kVUZPartnerExpressStatusChangeNotification, {}, this);
}

std::string ZOPPartner::distance(const std::optional<services::Coordinate>& here) const {
    return ZOPDistance::from(here, lati, longi);
}

std::string ZOPPartner::distance2(const std::optional<services::Coordinate>& here) const {
    const std::string text = distance(here);
    return text.empty() ? std::string() : "(" + text + ")";
}
