#pragma once

#include <cstddef>

#include "platform/services/Coordinate.h"

namespace services {

class MapView;

// What a map view tells its owner; every operation is optional.
class MapViewDelegate {
  public:
    virtual ~MapViewDelegate() = default;
    // A move of the map ended; `wasUserAction` when the user dragged it.
    virtual void mapViewDidMoveByUser(MapView&, bool /*wasUserAction*/) {}
    // The device's position as the map shows it; `updatingLocation` for a new fix.
    virtual void mapViewDidUpdateUserLocation(MapView&, const Coordinate&, bool /*updatingLocation*/) {}
    virtual void mapViewDidSelectAnnotation(MapView&, std::size_t /*index*/) {}
};

}  // namespace services
