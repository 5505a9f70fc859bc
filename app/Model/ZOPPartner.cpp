#include "app/Model/ZOPPartner.h"

#include "platform/core/NotificationCenter.h"

std::string ZOPPartner::mobile() const { return service_mobile.empty() ? rawMobile : service_mobile; }

std::int64_t ZOPPartner::delivery_days() const { return rawDelivery_days == 0 ? 2 : rawDelivery_days; }

void ZOPPartner::setIs_express(std::int64_t value) {
    if (value == rawIs_express || vuz == 0) return;
    rawIs_express = value;
    core::NotificationCenter::defaultCenter().post(kVUZPartnerExpressStatusChangeNotification, {}, this);
}
