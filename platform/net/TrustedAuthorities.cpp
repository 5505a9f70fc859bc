#include "platform/net/TrustedAuthorities.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpUrl.h"

namespace net {

namespace {

// Calls `each` with every certificate in `pem`; returns how many there were.
template <typename Each>
int forEachCertificate(const std::string& pem, Each each) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) return 0;
    int count = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        each(cert);
        X509_free(cert);
        ++count;
    }
    BIO_free(bio);
    return count;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

TrustedAuthorities& TrustedAuthorities::shared() {
    static TrustedAuthorities authorities;
    return authorities;
}

bool TrustedAuthorities::addFile(const std::string& pemPath, const std::vector<std::string>& hosts) {
    std::ifstream in(pemPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    return addPem(text.str(), hosts);
}

bool TrustedAuthorities::addPem(const std::string& pem, const std::vector<std::string>& hosts) {
    if (forEachCertificate(pem, [](X509*) {}) == 0) return false;
    Authority authority{pem, {}};
    for (const auto& host : hosts) authority.hosts.push_back(lowerCase(host));
    std::lock_guard lock(mutex_);
    authorities_.push_back(std::move(authority));
    return true;
}

void TrustedAuthorities::reset() {
    std::lock_guard lock(mutex_);
    authorities_.clear();
    settingsRead_ = false;
}

void TrustedAuthorities::loadSettingsOnce() {
    {
        std::lock_guard lock(mutex_);
        if (settingsRead_) return;
        settingsRead_ = true;
    }
    const std::string path = core::Settings::shared().string("gatewayCA");
    if (path.empty()) return;
    const auto gateway = HttpUrl::parse(core::Settings::shared().string("gatewayURL"));
    if (!gateway) {
        QV_LOG_ERROR("the gateway's certificate authority is set without a gateway address");
        return;
    }
    if (!addFile(path, {gateway->host}))
        QV_LOG_ERROR("the gateway's certificate authority could not be read");
}

X509_STORE* TrustedAuthorities::makeStore(const std::string& host) {
    loadSettingsOnce();
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    X509_STORE_set_default_paths(store);
    const std::string name = lowerCase(host);
    std::lock_guard lock(mutex_);
    for (const auto& authority : authorities_) {
        if (std::find(authority.hosts.begin(), authority.hosts.end(), name) == authority.hosts.end())
            continue;
        forEachCertificate(authority.pem, [store](X509* cert) { X509_STORE_add_cert(store, cert); });
    }
    return store;
}

}  // namespace net
