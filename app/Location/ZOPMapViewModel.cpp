/*
 * Keeps the picker's state and turns changes to it into lookups through ZOPMapSearchManager. A new
 * pin point or kind ends in searchPOI(), whose answer fills one of three arrays before the
 * delegate is told to reload. A new city follows its own path, with one delegate call for the name
 * and another once the centre is known.
 */
#include "app/Location/ZOPMapViewModel.h"

#include "app/Location/ZOPMapSearchManager.h"
#include "app/Manager/DCLocationManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Guard.h"

// userLocation_ is copied from pickedLoction_, so pickedLoction_ must stay declared before it in
// the class.
ZOPMapViewModel::ZOPMapViewModel()
    : pickedLoction_(DCLocationManager::sharedLocationManager().location().value_or(kDefaultLocation)),
      userLocation_(pickedLoction_),
      city_(ZOPSettings::sharedInstance().city()) {}

void ZOPMapViewModel::setPickedLoction(const services::Coordinate& location) {
    pickedLoction_ = location;
    searchPOI();
}

void ZOPMapViewModel::setSearchType(std::int64_t type) {
    searchType_ = type;
    searchPOI();
}

std::vector<services::Place>* ZOPMapViewModel::arrayOfKind(std::int64_t kind) {
    switch (kind) {
        case ZOPMapSearchManager::kKindAll:
            return &allPOIArray_;
        case ZOPMapSearchManager::kKindCommunity:
            return &comPOIArray_;
        case ZOPMapSearchManager::kKindBuilding:
            return &busPOIArray_;
        default:
            return nullptr;
    }
}

const std::vector<services::Place>& ZOPMapViewModel::currentPOIArray() const {
    // Static, so the returned reference stays valid when the current kind has no array.
    static const std::vector<services::Place> none;
    const auto* places = const_cast<ZOPMapViewModel*>(this)->arrayOfKind(searchType_);
    return places ? *places : none;
}

void ZOPMapViewModel::searchPOI() {
    // A kind without an array sends no request, and the lists keep their last places.
    if (!arrayOfKind(searchType_)) return;
    ZOPMapSearchManager::sharedManager().getPOIWithLocation(
        pickedLoction_, "", searchType_, 0,
        core::guard(weak_from_this(), [this](const std::vector<services::Place>& places, std::int64_t kind) {
            // Filed under the kind that comes with the answer, not under searchType_, which may
            // have changed meanwhile. An answer for all places that arrives after a switch to
            // communities still lands in allPOIArray_.
            auto* array = arrayOfKind(kind);
            if (!array) return;
            *array = places;
            if (delegate_) delegate_->shouldReloadTableView();
        }));
}

void ZOPMapViewModel::setCity(const std::optional<ZOPCity>& city) {
    if (!city) return;
    // Stored before the lookup starts, so the delegate already reads the new name in
    // shouldRefreshCity(). The coordinates remain those passed in until the centre arrives.
    city_ = city;
    ZOPMapSearchManager::sharedManager().getDistrictLocationWithName(
        city->name, core::guard(weak_from_this(), [this](const services::Coordinate& centre) {
            if (!city_) return;
            city_->latitude = centre.latitude;
            city_->longitude = centre.longitude;
            if (delegate_) delegate_->shouldMoveToCity();
        }));
    if (delegate_) delegate_->shouldRefreshCity();
}
