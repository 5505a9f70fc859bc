/*
 * Answers one-shot location requests from the settings and the place data. requestLocation()
 * settles the permission first, and only a granted request goes on to fix(), which works out
 * position, address and error together and posts them to the main loop. A failure code set by
 * tests is read when fix() runs, so it can still affect a request that was waiting for permission.
 */
#include "platform/services/LocationService.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/services/PlaceData.h"

namespace services {

namespace {

constexpr double kReGeocodeRadius = 1000;

LocationError errorWithCode(int code) {
    return {code, code == LocationError::kReGeocodeFailed ? "逆地理编码失败" : "定位失败"};
}

}  // namespace

LocationService& LocationService::shared() {
    static LocationService service;
    return service;
}

AuthorizationStatus LocationService::authorizationStatus() {
    return Permissions::shared().status(PermissionKind::Location);
}

Coordinate LocationService::devicePosition() {
    const auto position = core::Settings::shared().json("devicePosition");
    // Both members must be present and numeric before they are read; a partial or mistyped entry
    // counts as none and the default position is used.
    if (position.is_object() && position.contains("latitude") && position.contains("longitude") &&
        position["latitude"].is_number() && position["longitude"].is_number()) {
        return {position["latitude"].get<double>(), position["longitude"].get<double>()};
    }
    return PlaceData::shared().defaultPosition();
}

void LocationService::requestLocation(bool withReGeocode, Completion completion) {
    ++requestCount_;
    const auto status = authorizationStatus();
    if (status == AuthorizationStatus::NotDetermined) {
        // The completion moves into the permission callback, so nothing is answered until the user
        // has decided.
        Permissions::shared().request(
            PermissionKind::Location,
            [this, withReGeocode, completion = std::move(completion)](bool granted) {
                if (granted) {
                    fix(withReGeocode, completion);
                } else if (completion) {
                    completion(std::nullopt, std::nullopt, errorWithCode(LocationError::kLocateFailed));
                }
            });
        return;
    }
    if (status != AuthorizationStatus::Authorized) {
        // The refusal is posted like a normal answer, so callers see the same order of events
        // either way.
        core::RunLoop::main().post([completion = std::move(completion)] {
            if (completion)
                completion(std::nullopt, std::nullopt, errorWithCode(LocationError::kLocateFailed));
        });
        return;
    }
    fix(withReGeocode, std::move(completion));
}

void LocationService::fix(bool withReGeocode, Completion completion) {
    std::optional<Coordinate> location;
    std::optional<ReGeocode> regeocode;
    std::optional<LocationError> error;
    // An empty failure_ equals no code. kLocateFailed leaves the position out, while another code
    // still delivers the position next to the error.
    if (failure_ == LocationError::kLocateFailed) {
        error = errorWithCode(LocationError::kLocateFailed);
    } else {
        location = devicePosition();
        if (failure_) {
            error = errorWithCode(*failure_);
        } else if (withReGeocode) {
            regeocode = PlaceData::shared().reverseGeocode(*location, kReGeocodeRadius);
            // A missing address does not cost the caller the position: location is set and the
            // error has code 3.
            if (!regeocode) error = errorWithCode(LocationError::kReGeocodeFailed);
        }
    }
    core::RunLoop::main().post([completion = std::move(completion), location, regeocode, error] {
        if (completion) completion(location, regeocode, error);
    });
}

void LocationService::resetForTesting() {
    // Only the test state is cleared; the API key, the accuracy and the pause setting stay.
    requestCount_ = 0;
    failure_.reset();
}

}  // namespace services
