#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Coordinate.h"

namespace services {

// What the system geocoder knows of a point: its name (the nearest place, else its street), the district
// (SubLocality), the city and the province, also as an address dictionary with those keys.
struct Placemark {
    Coordinate location;
    std::string name;
    std::string subLocality;
    std::string locality;
    std::string administrativeArea;
    std::string thoroughfare;
    nlohmann::json addressDictionary = nlohmann::json::object();
};

// The system geocoder: reverse lookups answered from the place data on the main loop. A point outside every
// known district gets no placemark and an error. A geocoder that is gone by then drops the answer.
class Geocoder {
  public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks,
                                          const std::optional<std::string>& error)>;

    static constexpr double kLookupRadius = 1000.0;

    void reverseGeocodeLocation(const Coordinate& location, Completion completion);

    // Tests: the lookups asked of any geocoder, and a failure for every lookup from now on.
    static std::vector<Coordinate>& asked();
    static void setFailureForTesting(bool fail);

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
