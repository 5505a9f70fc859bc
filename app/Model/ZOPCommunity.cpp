/*
 * Passes the community's stored coordinates to ZOPDistance, which measures and words the distance.
 */
#include "app/Model/ZOPCommunity.h"

#include "app/Model/ZOPDistance.h"

std::string ZOPCommunity::distance(const std::optional<services::Coordinate>& here) const {
    return ZOPDistance::from(here, lati, longi);
}
