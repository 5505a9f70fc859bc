#include "app/Model/ZOPPartner.h"

std::string ZOPPartner::mobile() const { return service_mobile.empty() ? rawMobile : service_mobile; }

std::int64_t ZOPPartner::delivery_days() const { return rawDelivery_days == 0 ? 2 : rawDelivery_days; }
