#include "app/Manager/DCLocationManager.h"

#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Foundation/ZOPStatusBarNotice.h"
#include "app/Model/ZOPDistance.h"
#include "platform/core/NotificationCenter.h"
#include "platform/services/LocationService.h"
#include "platform/services/PushService.h"

namespace {

constexpr const char* kLocationServiceName = "定位服务";
constexpr const char* kLocatingText = "获取地理位置中...";

}  // namespace

DCLocationManager::DCLocationManager() : self_(std::make_shared<DCLocationManager*>(this)) {
    services::LocationService& client = services::LocationService::shared();
    client.setDesiredAccuracy(kDesiredAccuracyMeters);
    client.setPausesLocationUpdatesAutomatically(false);
}

DCLocationManager& DCLocationManager::sharedLocationManager() {
    static DCLocationManager manager;
    return manager;
}

bool DCLocationManager::canUseLocationManager() {
    auto status = services::LocationService::authorizationStatus();
    return status == services::AuthorizationStatus::NotDetermined ||
           status == services::AuthorizationStatus::Authorized;
}

void DCLocationManager::startLocation(bool show) {
    if (canUseLocationManager()) {
        std::weak_ptr<DCLocationManager*> weak = self_;
        services::LocationService::shared().requestLocation(
            true, [weak](const std::optional<services::Coordinate>& location,
                         const std::optional<services::ReGeocode>& regeocode,
                         const std::optional<services::LocationError>& error) {
                if (auto self = weak.lock()) {
                    (*self)->completed(location, regeocode,
                                       error ? std::optional<int>(error->code) : std::nullopt);
                }
            });
        setState(kStateLocating);
        if (show) ZOPStatusBarNotice::show(kLocatingText, ZOPStatusBarNotice::Style::Warning, 1.5);
        return;
    }
    setLocation(std::nullopt);
    setRegeocode(std::nullopt);
    setState(kStateNoLocation);
    if (show || !promptedOnce_) {
        promptedOnce_ = true;
        LWPrivacyUtils::showAlertView(kLocationServiceName);
    }
}

void DCLocationManager::completed(const std::optional<services::Coordinate>& location,
                                  const std::optional<services::ReGeocode>& regeocode,
                                  std::optional<int> errorCode) {
    if (errorCode == services::LocationError::kLocateFailed) {
        setLocation(std::nullopt);
        setState(kStateNoLocation);
        return;
    }
    if (location) {
        setLocation(location);
        if (regeocode) setRegeocode(regeocode);
        setState(kStateLocated);
        return;
    }
    setState(kStateNoLocation);
}

void DCLocationManager::setLocation(const std::optional<services::Coordinate>& location) {
    location_ = location;
    if (location) services::PushService::shared().setLocation(*location);
    core::NotificationCenter::defaultCenter().post(kFetchLocationSuccess);
}

void DCLocationManager::setState(std::int64_t state) {
    state_ = state;
    core::NotificationCenter::defaultCenter().post(kStateChanged, nlohmann::json{{"state", state}});
}

std::string DCLocationManager::distanceText(std::int64_t meters) {
    return ZOPDistance::text(meters);
}

std::string DCLocationManager::distanceTextTo(double latitude, double longitude) const {
    return ZOPDistance::from(location_, latitude, longitude);
}

void DCLocationManager::resetForTesting() {
    location_.reset();
    regeocode_.reset();
    state_ = kStateLocating;
    promptedOnce_ = false;
    self_ = std::make_shared<DCLocationManager*>(this);
}
