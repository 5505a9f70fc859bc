#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/District.h"
#include "platform/services/Place.h"
#include "platform/services/ReGeocode.h"
#include "platform/services/Street.h"

namespace services {

// The place-search service's data: our own demo areas, points of interest and streets around the default
// position, read from resources/places/places.json. Places carry their province, city and district names and
// codes.
class PlaceData {
  public:
    static const PlaceData& shared();
    // Reads a data file; a missing or broken file gives empty data.
    static PlaceData load(const std::string& path);

    const std::vector<Place>& places() const { return places_; }
    const std::vector<District>& districts() const { return districts_; }
    const std::vector<Street>& streets() const { return streets_; }
    const District* district(const std::string& adcode) const;
    // The city an area lies in (itself for a city; for a municipality's province its city).
    const District* cityOf(const District& area) const;
    // The district whose centre is nearest to `point`, if one lies within `maxMeters`.
    const District* nearestDistrict(const Coordinate& point, double maxMeters = 50000) const;
    // The position the device reports when the settings name none.
    Coordinate defaultPosition() const { return defaultPosition_; }

    // The address of `point`: its district, city and province, and the points of interest within `radius`
    // metres (nearest first). Nothing when the point lies outside every known district.
    std::optional<ReGeocode> reverseGeocode(const Coordinate& point, double radius) const;

  private:
    std::vector<Place> places_;
    std::vector<District> districts_;
    std::vector<Street> streets_;
    Coordinate defaultPosition_;
};

}  // namespace services
