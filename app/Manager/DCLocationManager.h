#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Coordinate.h"
#include "platform/services/ReGeocode.h"

// The process-wide source of the device's position: one fix at a time, with reverse geocoding, through the
// map service's location client. Keeps the last position and address and announces each change. When the
// location permission does not allow a fix it points the resident to the system settings. Main thread only.
class DCLocationManager {
  public:
    // Posted by every setLocation() (also with none); observers read location() and regeocode() themselves.
    static constexpr const char* kFetchLocationSuccess = "FetchLocationSuccess";
    // Posted by every setState(), with {"state": the new state}.
    static constexpr const char* kStateChanged = "DCLocationManagerStateChanged";

    static constexpr std::int64_t kStateLocating = 0;
    static constexpr std::int64_t kStateLocated = 1;
    static constexpr std::int64_t kStateNoLocation = 2;

    // The client's desired accuracy: three kilometres.
    static constexpr double kDesiredAccuracyMeters = 3000.0;

    static DCLocationManager& sharedLocationManager();

    // Whether a fix may be requested: an undecided permission (the request makes the system ask) or an
    // authorised one.
    static bool canUseLocationManager();

    // Starts a fix. `show` is true when the resident asked for it: progress or the permission prompt then
    // show every time; otherwise the prompt shows only the first time in this process that a fix is refused.
    void startLocation(bool show = false);

    const std::optional<services::Coordinate>& location() const { return location_; }
    const std::optional<services::ReGeocode>& regeocode() const { return regeocode_; }
    std::int64_t state() const { return state_; }

    // Stores the position, hands it to the push service and posts kFetchLocationSuccess.
    void setLocation(const std::optional<services::Coordinate>& location);
    void setRegeocode(const std::optional<services::ReGeocode>& regeocode) { regeocode_ = regeocode; }
    // Stores the state and posts kStateChanged, also when it did not change.
    void setState(std::int64_t state);

    // The distance from the last position to a point: "" without a position, "%zd米" up to 999 metres,
    // "%.1f公里" above.
    std::string distanceTextTo(double latitude, double longitude) const;
    static std::string distanceText(std::int64_t meters);

    // Tests: a fresh manager state (no position, no address, state 0, not prompted yet).
    void resetForTesting();

  private:
    DCLocationManager();
    void completed(const std::optional<services::Coordinate>& location,
                   const std::optional<services::ReGeocode>& regeocode, std::optional<int> errorCode);

    std::optional<services::Coordinate> location_;
    std::optional<services::ReGeocode> regeocode_;
    std::int64_t state_ = kStateLocating;
    bool promptedOnce_ = false;
    std::shared_ptr<DCLocationManager*> self_;  // completions hold it weakly
};
