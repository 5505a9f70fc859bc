#include "app/Model/ZOPPartner.h"

#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPCity.h"
#include "app/Model/ZOPPoi.h"
#include "platform/core/NotificationCenter.h"

std::string ZOPPartner::mobile() const {
    return service_mobile.empty() ? rawMobile : service_mobile;
}

std::int64_t ZOPPartner::delivery_days() const {
    return rawDelivery_days == 0 ? 2 : rawDelivery_days;
}

std::string ZOPPartner::delivery_fee() const {
    if (vuz != 0 && is_express() != 0) {
        const auto city = ZOPSettings::sharedInstance().city();
        return city ? city->delivery_fee : std::string();
    }
    return rawDelivery_fee;
}

std::string ZOPPartner::delivery_end_money() const {
    if (vuz != 0 && is_express() != 0) {
        const auto city = ZOPSettings::sharedInstance().city();
        return city ? city->delivery_threshold : std::string();
    }
    return rawDelivery_end_money;
}

std::int64_t ZOPPartner::is_express() const {
    if (rawIs_express != -1) return rawIs_express;
    const auto point = ZOPSettings::sharedInstance().poi();
    rawIs_express = point ? point->is_express : 0;
    return rawIs_express;
}

void ZOPPartner::setIs_express(std::int64_t value) {
    if (value == rawIs_express || vuz == 0) return;
    rawIs_express = value;
    core::NotificationCenter::defaultCenter().post(kVUZPartnerExpressStatusChangeNotification, {}, this);
}

std::string ZOPPartner::distance() const {
    return DCLocationManager::sharedLocationManager().distanceTextTo(lati, longi);
}

std::string ZOPPartner::distance2() const {
    const std::string text = distance();
    return text.empty() ? std::string() : "(" + text + ")";
}
