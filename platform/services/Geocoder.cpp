/*
 * Answers reverse lookups by asking the place data at once, turning the address into a placemark
 * and posting the outcome to the main loop. The record of lookups and the failure switch are
 * function-local statics, so all geocoders share them and they outlast each one.
 */
#include "platform/services/Geocoder.h"

#include "platform/core/RunLoop.h"
#include "platform/services/PlaceData.h"

namespace services {

namespace {

bool& failing() {
    static bool fail = false;
    return fail;
}

}  // namespace

std::vector<Coordinate>& Geocoder::asked() {
    static std::vector<Coordinate> lookups;
    return lookups;
}

void Geocoder::setFailureForTesting(bool fail) {
    failing() = fail;
}

void Geocoder::reverseGeocodeLocation(const Coordinate& location, Completion completion) {
    asked().push_back(location);
    std::vector<Placemark> placemarks;
    std::optional<std::string> error;
    const auto address =
        failing() ? std::nullopt : PlaceData::shared().reverseGeocode(location, kLookupRadius);
    if (address) {
        Placemark mark;
        mark.location = location;
        // Street and number are joined without a separator: "人民路" and "8号" give "人民路8号", which
        // also serves as the name when poiName is empty.
        mark.thoroughfare = address->street + address->number;
        mark.name = !address->poiName.empty() ? address->poiName : mark.thoroughfare;
        mark.subLocality = address->district;
        mark.locality = address->city;
        mark.administrativeArea = address->province;
        mark.addressDictionary = {{"Name", mark.name},
                                  {"SubLocality", mark.subLocality},
                                  {"City", mark.locality},
                                  {"State", mark.administrativeArea},
                                  {"Street", mark.thoroughfare}};
        placemarks.push_back(std::move(mark));
    } else {
        error = "kCLErrorGeocodeFoundNoResult";
    }
    // The task holds only a weak reference to alive_, so it can tell that the geocoder was
    // destroyed before the loop ran it.
    core::RunLoop::main().post([alive = std::weak_ptr<int>(alive_), completion = std::move(completion),
                                placemarks = std::move(placemarks), error] {
        if (alive.lock() && completion) completion(placemarks, error);
    });
}

}  // namespace services
