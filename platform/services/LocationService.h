#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Coordinate.h"
#include "platform/services/Permissions.h"
#include "platform/services/ReGeocode.h"

namespace services {

// Why a location request failed.
struct LocationError {
    // Codes of the location client: no position could be obtained / reverse geocoding failed.
    static constexpr int kLocateFailed = 2;
    static constexpr int kReGeocodeFailed = 3;

    int code = 0;
    std::string message;
};

// The location client of the map service: one-shot fixes with reverse geocoding, in GCJ-02. The device's
// position comes from the settings ("devicePosition": {"latitude", "longitude"}), else the place data's
// default position; the address from the place data. Without location permission (asked for when not yet
// decided) a request fails with kLocateFailed. Answers come on the main loop. Main thread only.
class LocationService {
  public:
    using Completion = std::function<void(const std::optional<Coordinate>& location,
                                          const std::optional<ReGeocode>& regeocode,
                                          const std::optional<LocationError>& error)>;

    static LocationService& shared();

    void setApiKey(const std::string& key) { apiKey_ = key; }
    const std::string& apiKey() const { return apiKey_; }
    void setDesiredAccuracy(double meters) { desiredAccuracy_ = meters; }
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setPausesLocationUpdatesAutomatically(bool pauses) { pausesAutomatically_ = pauses; }
    bool pausesLocationUpdatesAutomatically() const { return pausesAutomatically_; }

    static AuthorizationStatus authorizationStatus();
    // Where the device is.
    static Coordinate devicePosition();

    // One fix; the completion runs once on the main loop.
    void requestLocation(bool withReGeocode, Completion completion);

    // Tests: how many fixes were asked for, and a failure code for the fixes asked for from now on (nothing:
    // fixes work again).
    int requestCount() const { return requestCount_; }
    void setFailureForTesting(std::optional<int> code) { failure_ = code; }
    void resetForTesting();

  private:
    void fix(bool withReGeocode, Completion completion);

    std::string apiKey_;
    double desiredAccuracy_ = 100.0;
    bool pausesAutomatically_ = true;
    int requestCount_ = 0;
    std::optional<int> failure_;
};

}  // namespace services
