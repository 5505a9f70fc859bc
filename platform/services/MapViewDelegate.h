#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/core/Watchable.h"
#include "platform/services/Coordinate.h"
#include "platform/services/MapOverlay.h"
#include "platform/ui/views/View.h"

namespace services {

class MapView;

// What a map view tells its owner; every operation is optional.
class MapViewDelegate : public core::Watchable {
  public:
    ~MapViewDelegate() override = default;
    // A move of the map ended; `wasUserAction` when the user dragged it.
    virtual void mapViewDidMoveByUser(MapView&, bool /*wasUserAction*/) {}
    // The device's position as the map shows it; `updatingLocation` for a new fix.
    virtual void mapViewDidUpdateUserLocation(MapView&, const Coordinate&, bool /*updatingLocation*/) {}
    virtual void mapViewDidSelectAnnotation(MapView&, std::size_t /*index*/) {}
    // The view that stands for a pin (centred on its point) in place of the map's own pin; none: the map's
    // pin.
    virtual std::shared_ptr<ui::View> mapViewViewForAnnotation(MapView&, std::size_t /*index*/) {
        return nullptr;
    }
    // How an overlay is drawn; none: the map's own look.
    virtual std::optional<PolylineRenderer> mapViewRendererForOverlay(MapView&, const MapPolyline&) {
        return std::nullopt;
    }
};

}  // namespace services
