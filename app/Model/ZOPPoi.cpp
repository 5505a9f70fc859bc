#include "app/Model/ZOPPoi.h"

#include "platform/services/Place.h"

ZOPPoi ZOPPoi::initWithAmapPoi(const services::Place& place) {
    ZOPPoi point;
    point.name = place.name;
    point.support_delivery = 0;
    return point;
}
