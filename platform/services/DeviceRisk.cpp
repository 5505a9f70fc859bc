#include "platform/services/DeviceRisk.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/Bundle.h"

namespace services {

namespace {

std::string machineIdentity() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in >> id && !id.empty()) return id;
    }
    char host[256] = {};
    gethostname(host, sizeof(host) - 1);
    return host;
}

}  // namespace

DeviceRisk& DeviceRisk::shared() {
    static DeviceRisk risk;
    return risk;
}

std::string DeviceRisk::fingerprint() const {
    const std::string material =
        "qv-device-risk|" + machineIdentity() + "|" + core::Bundle::main().identifier();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(material.data(), material.size(), digest, &length, EVP_sha256(), nullptr);
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1] = {};
    const int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(size));
}

}  // namespace services
