#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace core {

// A notification the application schedules for itself: shown at `fireDate` (seconds on the main run loop's
// clock), with its text and the application's own user information.
struct LocalNotification {
    double fireDate = 0.0;
    std::string alertBody;
    nlohmann::json userInfo = nlohmann::json::object();
};

}  // namespace core
