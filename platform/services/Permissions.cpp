/*
 * Answers whether the program may use a guarded kind, and records the user's decision when a
 * request has to ask. status looks in a fixed order: a test override, then the policy in the
 * settings, then the remembered answer. request asks only if all of these leave the kind
 * undetermined; it then takes the answer from answer(), stores it through remember, which rewrites
 * the file, and reports on the main loop. The file is read once, in the constructor, while the
 * settings are consulted anew at each call.
 */
#include "platform/services/Permissions.h"

#include <filesystem>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"

namespace services {

namespace {

// The constructor reads back only the kinds listed here, so a new kind must be added or its stored
// answer is ignored at the next start.
constexpr PermissionKind kKinds[] = {PermissionKind::Camera,   PermissionKind::PhotoLibrary,
                                     PermissionKind::Contacts, PermissionKind::Microphone,
                                     PermissionKind::Calendar, PermissionKind::Location};

// The answers as the file keeps them: only a grant or a refusal is ever an answer of the user.
constexpr const char* kAuthorized = "authorized";
// These two texts are also the words the policy in the settings is matched against, so changing
// one affects both the file and the settings.
constexpr const char* kDenied = "denied";

// contains is tested before the const operator[], which must not be used with an absent key. An
// absent or non-text value gives "", which matches no status.
std::string textOf(const nlohmann::json& object, const std::string& key) {
    return object.is_object() && object.contains(key) && object[key].is_string()
               ? object[key].get<std::string>()
               : "";
}

}  // namespace

Permissions& Permissions::shared() {
    static Permissions permissions(core::DataFolder::file("Permissions.json"));
    return permissions;
}

Permissions::Permissions(std::string filePath) : filePath_(std::move(filePath)) {
    core::AtomicFile::removeLeftovers(filePath_);
    const auto stored = core::JsonFile::readObject(
        filePath_, "permissions file is damaged; every permission is not yet asked");
    if (!stored) return;
    for (const auto kind : kKinds) {
        const std::string text = textOf(*stored, name(kind));
        // Any other text leaves the kind out of remembered_, so it counts as not yet asked.
        if (text == kAuthorized) remembered_[kind] = AuthorizationStatus::Authorized;
        if (text == kDenied) remembered_[kind] = AuthorizationStatus::Denied;
    }
}

// These names are keys in the file and in both settings objects; renaming one loses the answers
// stored under it. The switch has no default, so a compiler can warn of a kind left out.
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

std::optional<AuthorizationStatus> Permissions::imposed(PermissionKind kind) {
    const std::string text = textOf(core::Settings::shared().json("permissions"), name(kind));
    if (text == kAuthorized) return AuthorizationStatus::Authorized;
    if (text == kDenied) return AuthorizationStatus::Denied;
    if (text == "restricted") return AuthorizationStatus::Restricted;
    // "notDetermined", an absent entry and an unknown word all mean that the policy does not
    // decide.
    return std::nullopt;
}

AuthorizationStatus Permissions::status(PermissionKind kind) const {
    // An override counts even when it is NotDetermined: it then hides both the policy and the
    // remembered answer.
    if (const auto found = overrides_.find(kind); found != overrides_.end()) return found->second;
    if (const auto policy = imposed(kind)) return *policy;
    if (const auto found = remembered_.find(kind); found != remembered_.end()) return found->second;
    return AuthorizationStatus::NotDetermined;
}

bool Permissions::answer(PermissionKind kind) const {
    // A test's answer goes before the settings; a settings value that is not a boolean is passed
    // over, and the result is then true.
    if (const auto found = answers_.find(kind); found != answers_.end()) return found->second;
    const auto answers = core::Settings::shared().json("permissionAnswers");
    if (answers.is_object() && answers.contains(name(kind)) && answers[name(kind)].is_boolean()) {
        return answers[name(kind)].get<bool>();
    }
    return true;
}

void Permissions::remember(PermissionKind kind, AuthorizationStatus status) {
    remembered_[kind] = status;
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [remembered, decided] : remembered_) {
        // Anything but Authorized would be written as denied; request passes only Authorized or
        // Denied.
        stored[name(remembered)] = decided == AuthorizationStatus::Authorized ? kAuthorized : kDenied;
    }
    // Unwritten, the answer still holds for this run; the next one asks again.
    if (!core::JsonFile::write(filePath_, stored, 2)) {
        QV_LOG_ERROR("the answer to the {} permission could not be kept in {}", name(kind), filePath_);
    }
}

void Permissions::request(PermissionKind kind, Callback callback) {
    if (status(kind) == AuthorizationStatus::NotDetermined) {
        asked_.push_back(kind);
        const auto decided = answer(kind) ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
        remember(kind, decided);
        // An override of NotDetermined would go on hiding the answer just stored. With such an
        // override and a yes, it becomes Authorized and `granted` below is true; left alone, the
        // callback would hear false.
        if (overrides_.contains(kind)) overrides_[kind] = decided;
    }
    const bool granted = status(kind) == AuthorizationStatus::Authorized;
    // Posted even when the kind was decided already, so the callback does not run inside request.
    // `granted` is fixed now, and a change before the callback runs does not alter it.
    core::RunLoop::main().post([callback = std::move(callback), granted] {
        if (callback) callback(granted);
    });
}

void Permissions::resetForTesting() {
    overrides_.clear();
    remembered_.clear();
    answers_.clear();
    asked_.clear();
    std::error_code ignored;
    // With the file left in place, the next object made for this path would read the old answers
    // again.
    std::filesystem::remove(filePath_, ignored);
}

}  // namespace services
