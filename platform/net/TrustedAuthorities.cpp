#include "platform/net/TrustedAuthorities.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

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

}  // namespace

TrustedAuthorities& TrustedAuthorities::shared() {
    static TrustedAuthorities authorities;
    return authorities;
}

bool TrustedAuthorities::addFile(const std::string& pemPath) {
    std::ifstream in(pemPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    return addPem(text.str());
}

bool TrustedAuthorities::addPem(const std::string& pem) {
    if (forEachCertificate(pem, [](X509*) {}) == 0) return false;
    std::lock_guard lock(mutex_);
    pems_.push_back(pem);
    return true;
}

void TrustedAuthorities::reset() {
    std::lock_guard lock(mutex_);
    pems_.clear();
    settingsRead_ = false;
}

void TrustedAuthorities::loadSettingsOnce() {
    {
        std::lock_guard lock(mutex_);
        if (settingsRead_) return;
        settingsRead_ = true;
    }
    const std::string path = core::Settings::shared().string("gatewayCA");
    if (!path.empty() && !addFile(path))
        QV_LOG_ERROR("the gateway's certificate authority could not be read");
}

X509_STORE* TrustedAuthorities::makeStore() {
    loadSettingsOnce();
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    X509_STORE_set_default_paths(store);
    std::lock_guard lock(mutex_);
    for (const auto& pem : pems_) {
        forEachCertificate(pem, [store](X509* cert) { X509_STORE_add_cert(store, cert); });
    }
    return store;
}

}  // namespace net
