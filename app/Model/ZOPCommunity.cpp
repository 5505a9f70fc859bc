#include "app/Model/ZOPCommunity.h"

#include "app/Manager/DCLocationManager.h"

std::string ZOPCommunity::distance() const {
    return DCLocationManager::sharedLocationManager().distanceTextTo(lati, longi);
}
