#include "platform/services/Permissions.h"

#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace services {

Permissions& Permissions::shared() {
    static Permissions permissions;
    return permissions;
}

std::string Permissions::name(PermissionKind kind) {
    switch (kind) {
        case PermissionKind::Camera:
            return "camera";
        case PermissionKind::PhotoLibrary:
            return "photoLibrary";
        case PermissionKind::Contacts:
            return "contacts";
        case PermissionKind::Microphone:
            return "microphone";
        case PermissionKind::Calendar:
            return "calendar";
        case PermissionKind::Location:
            return "location";
    }
    return "";
}

AuthorizationStatus Permissions::status(PermissionKind kind) {
    if (const auto found = statuses_.find(kind); found != statuses_.end()) return found->second;
    const auto policy = core::Settings::shared().json("permissions");
    const std::string text =
        policy.is_object() && policy.contains(name(kind)) && policy[name(kind)].is_string()
            ? policy[name(kind)].get<std::string>()
            : "";
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    if (text == "authorized") status = AuthorizationStatus::Authorized;
    if (text == "denied") status = AuthorizationStatus::Denied;
    if (text == "restricted") status = AuthorizationStatus::Restricted;
    statuses_[kind] = status;
    return status;
}

bool Permissions::answer(PermissionKind kind) const {
    if (const auto found = answers_.find(kind); found != answers_.end()) return found->second;
    const auto answers = core::Settings::shared().json("permissionAnswers");
    if (answers.is_object() && answers.contains(name(kind)) && answers[name(kind)].is_boolean()) {
        return answers[name(kind)].get<bool>();
    }
    return true;
}

void Permissions::request(PermissionKind kind, Callback callback) {
    if (status(kind) == AuthorizationStatus::NotDetermined) {
        asked_.push_back(kind);
        const bool granted = answer(kind);
        statuses_[kind] = granted ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    }
    const bool granted = statuses_[kind] == AuthorizationStatus::Authorized;
    core::RunLoop::main().post([callback = std::move(callback), granted] {
        if (callback) callback(granted);
    });
}

void Permissions::resetForTesting() {
    statuses_.clear();
    answers_.clear();
    asked_.clear();
}

}  // namespace services
