#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/Location/ZOPMapViewModelDelegate.h"
#include "app/Model/ZOPCity.h"
#include "platform/services/Coordinate.h"
#include "platform/services/Place.h"
#include "platform/services/ReGeocode.h"

// The map point picker's state: the point under the pin, the device's position, the list kind and the last
// places of each kind, the city being picked in. Setting the pin's point or the kind searches around the pin;
// setting a city looks up its centre. Answers that arrive after the model went away do nothing.
class ZOPMapViewModel : public std::enable_shared_from_this<ZOPMapViewModel> {
  public:
    // Where the map opens without a location fix.
    static constexpr services::Coordinate kDefaultLocation{30.272218, 120.16464};

    // Starts at the location fix (or kDefaultLocation) and the stored city, without searching.
    ZOPMapViewModel();

    ZOPMapViewModelDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPMapViewModelDelegate* delegate) { delegate_ = delegate; }

    const services::Coordinate& pickedLoction() const { return pickedLoction_; }
    void setPickedLoction(const services::Coordinate& location);
    const services::Coordinate& userLocation() const { return userLocation_; }
    void setUserLocation(const services::Coordinate& location) { userLocation_ = location; }
    std::int64_t searchType() const { return searchType_; }
    void setSearchType(std::int64_t type);

    const std::vector<services::Place>& allPOIArray() const { return allPOIArray_; }
    const std::vector<services::Place>& comPOIArray() const { return comPOIArray_; }
    const std::vector<services::Place>& busPOIArray() const { return busPOIArray_; }
    // The places of the current kind (none for a kind outside 0 to 2).
    const std::vector<services::Place>& currentPOIArray() const;

    const std::optional<ZOPCity>& city() const { return city_; }
    // Ignored for none; otherwise refreshes the city switch at once and moves the map when the centre is
    // known.
    void setCity(const std::optional<ZOPCity>& city);
    std::int64_t partnerId() const { return partnerId_; }
    void setPartnerId(std::int64_t partnerId) { partnerId_ = partnerId; }
    const std::optional<services::ReGeocode>& userGeocode() const { return userGeocode_; }
    void setUserGeocode(const std::optional<services::ReGeocode>& geocode) { userGeocode_ = geocode; }
    bool userMovedMap() const { return userMovedMap_; }
    void setUserMovedMap(bool moved) { userMovedMap_ = moved; }

    // One page of places of the current kind around the pin.
    void searchPOI();

  private:
    std::vector<services::Place>* arrayOfKind(std::int64_t kind);

    ZOPMapViewModelDelegate* delegate_ = nullptr;
    services::Coordinate pickedLoction_;
    services::Coordinate userLocation_;
    std::int64_t searchType_ = 0;
    std::vector<services::Place> allPOIArray_;
    std::vector<services::Place> comPOIArray_;
    std::vector<services::Place> busPOIArray_;
    std::optional<ZOPCity> city_;
    std::int64_t partnerId_ = 0;
    std::optional<services::ReGeocode> userGeocode_;
    bool userMovedMap_ = false;
};
