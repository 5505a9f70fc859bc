// The files the program reads back at start from its data folder (user defaults, the keychain store, an
// object cache entry, the answers to the permission questions), each given arbitrary bytes, as a damaged disk
// or another program could leave them: the reader never fails, answers what it can, and can still store and
// read back a value afterwards.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/HexDigest.h"
#include "platform/core/Keychain.h"
#include "platform/core/ObjectCache.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/Permissions.h"

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void readUserDefaults(const std::string& bytes) {
    const std::string path = core::DataFolder::file("FuzzDefaults.json");
    writeFile(path, bytes);
    core::UserDefaults defaults(path);
    (void)defaults.object("key");
    (void)defaults.string("key");
    (void)defaults.integer("key");
    (void)defaults.doubleValue("key");
    (void)defaults.boolean("key");
    if (!defaults.set("written", 7) || defaults.integer("written") != 7) std::abort();
}

void readKeychain(const std::string& bytes) {
    const std::string path = core::DataFolder::file("FuzzKeychain.json");
    writeFile(path, bytes);
    core::Keychain keychain(path);
    (void)keychain.text("service", "key");
    if (!keychain.setText("service", "written", "v") || keychain.text("service", "written") != "v")
        std::abort();
}

void readCacheEntry(const std::string& bytes) {
    core::ObjectCache cache("fuzz");
    writeFile(cache.folder() + "/" + core::sha256Hex("key") + ".json", bytes);
    (void)cache.object("key");
    if (!cache.setObject("key", 1) || cache.object("key") != nlohmann::json(1)) std::abort();
}

// Whatever the file held, a question asked now is decided, and what was decided is what the next start reads.
void readPermissions(const std::string& bytes) {
    using services::AuthorizationStatus;
    using services::PermissionKind;
    const std::string path = core::DataFolder::file("FuzzPermissions.json");
    writeFile(path, bytes);
    services::Permissions permissions(path);
    for (const auto kind : {PermissionKind::Camera, PermissionKind::PhotoLibrary, PermissionKind::Contacts,
                            PermissionKind::Microphone, PermissionKind::Location})
        (void)permissions.status(kind);
    permissions.request(PermissionKind::Calendar, nullptr);
    core::RunLoop::main().runPending();
    const AuthorizationStatus decided = permissions.status(PermissionKind::Calendar);
    if (decided != AuthorizationStatus::Authorized && decided != AuthorizationStatus::Denied) std::abort();
    if (services::Permissions(path).status(PermissionKind::Calendar) != decided) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = !core::DataFolder::useTemporary().empty();
    if (!ready) std::abort();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readUserDefaults(bytes);
    readKeychain(bytes);
    readCacheEntry(bytes);
    readPermissions(bytes);
    return 0;
}
