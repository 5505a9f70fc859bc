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

// The system's permission records. A request that has to ask the user is answered from "permissionAnswers" of
// the settings (kind name -> true or false; true by default), on the main loop, never by a blocking wait. As
// a phone does, the answer, a grant or a refusal, is remembered across launches (in one file of the private
// data folder) until it is changed outside the program, and the user is not asked again. The deployment's
// policy in the settings ("permissions": an object from a kind's name to "notDetermined" (the default),
// "authorized", "denied" or "restricted") stands above what the user answered: any value but "notDetermined"
// decides the kind whatever was remembered. Tests see every request asked. Main thread only.
class Permissions {
  public:
    using Callback = std::function<void(bool granted)>;

    // The program's records, kept in "<data folder>/Permissions.json".
    static Permissions& shared();

    // Records kept in `filePath` (read now: a missing, damaged or unreadable file means nothing was asked).
    explicit Permissions(std::string filePath);
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;

    AuthorizationStatus status(PermissionKind kind) const;
    // Not determined: asks the user and records the answer; the callback gets it on the main loop. Decided:
    // the callback gets whether the kind is authorised, also on the main loop.
    void request(PermissionKind kind, Callback callback);

    // Every kind the user was asked about, in order.
    const std::vector<PermissionKind>& asked() const { return asked_; }

    // The settings' name of a kind ("camera", "photoLibrary", "contacts", "microphone", "calendar",
    // "location").
    static std::string name(PermissionKind kind);

    const std::string& filePath() const { return filePath_; }

    // Tests: overrides of the policy (kept in memory only, and decided by the answer when a request asks),
    // and a fresh start from the settings that forgets the remembered answers, on disk too.
    void setStatusForTesting(PermissionKind kind, AuthorizationStatus status) { overrides_[kind] = status; }
    void setAnswerForTesting(PermissionKind kind, bool granted) { answers_[kind] = granted; }
    void resetForTesting();

  private:
    // What the deployment's policy decides for the kind, when it decides.
    static std::optional<AuthorizationStatus> imposed(PermissionKind kind);
    bool answer(PermissionKind kind) const;
    void remember(PermissionKind kind, AuthorizationStatus status);

    std::string filePath_;
    std::map<PermissionKind, AuthorizationStatus> overrides_;
    std::map<PermissionKind, AuthorizationStatus> remembered_;  // the user's answers, as in the file
    std::map<PermissionKind, bool> answers_;
    std::vector<PermissionKind> asked_;
};

}  // namespace services
