#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

// The things the system guards with a permission.
enum class PermissionKind { Camera, PhotoLibrary, Contacts, Microphone, Calendar, Location };

// The system's record of the user's decision.
enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// The system's permission records. Each starts from the policy in the settings ("permissions": an object from
// a kind's name to "notDetermined" (the default), "authorized", "denied" or "restricted") and a request that
// has to ask the user is answered from "permissionAnswers" (kind name -> true or false; true by default), on
// the main loop, never by a blocking wait. Tests see every request asked. Main thread only.
class Permissions {
  public:
    using Callback = std::function<void(bool granted)>;

    static Permissions& shared();

    AuthorizationStatus status(PermissionKind kind);
    // Not determined: asks the user and records the answer; the callback gets it on the main loop. Decided:
    // the callback gets whether the kind is authorised, also on the main loop.
    void request(PermissionKind kind, Callback callback);

    // Every kind the user was asked about, in order.
    const std::vector<PermissionKind>& asked() const { return asked_; }

    // The settings' name of a kind ("camera", "photoLibrary", "contacts", "microphone", "calendar",
    // "location").
    static std::string name(PermissionKind kind);

    // Tests: overrides of the policy, and a fresh start from the settings.
    void setStatusForTesting(PermissionKind kind, AuthorizationStatus status) { statuses_[kind] = status; }
    void setAnswerForTesting(PermissionKind kind, bool granted) { answers_[kind] = granted; }
    void resetForTesting();

  private:
    bool answer(PermissionKind kind) const;

    std::map<PermissionKind, AuthorizationStatus> statuses_;  // decided or overridden; others from the policy
    std::map<PermissionKind, bool> answers_;
    std::vector<PermissionKind> asked_;
};

}  // namespace services
