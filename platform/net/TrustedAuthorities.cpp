#include "platform/net/TrustedAuthorities.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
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

X509* fromDer(const std::string& der) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    return d2i_X509(nullptr, &bytes, static_cast<long>(der.size()));
}

bool isIpAddress(const std::string& host) {
    ASN1_OCTET_STRING* address = a2i_IPADDRESS(host.c_str());
    ASN1_OCTET_STRING_free(address);
    return address != nullptr;
}

}  // namespace

TrustedAuthorities& TrustedAuthorities::shared() {
    static TrustedAuthorities authorities;
    return authorities;
}

TrustedAuthorities::~TrustedAuthorities() {
    std::lock_guard lock(mutex_);
    forgetStoresLocked();
}

void TrustedAuthorities::forgetStoresLocked() {
    for (auto& [host, store] : stores_) X509_STORE_free(store);
    stores_.clear();
    ++generation_;
}

std::uint64_t TrustedAuthorities::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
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
    forgetStoresLocked();
    return true;
}

void TrustedAuthorities::reset() {
    std::lock_guard lock(mutex_);
    authorities_.clear();
    forgetStoresLocked();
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

X509_STORE* TrustedAuthorities::makeConnectionStore(const std::string& host) {
    loadSettingsOnce();
    const std::string name = lowerCase(host);
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    std::lock_guard lock(mutex_);
    addAuthoritiesLocked(store, name);
    return store;
}

void TrustedAuthorities::addAuthoritiesLocked(X509_STORE* store, const std::string& host) const {
    for (const auto& authority : authorities_) {
        if (std::find(authority.hosts.begin(), authority.hosts.end(), host) == authority.hosts.end())
            continue;
        forEachCertificate(authority.pem, [store](X509* cert) { X509_STORE_add_cert(store, cert); });
    }
}

X509_STORE* TrustedAuthorities::makeStore(const std::string& host) {
    loadSettingsOnce();
    const std::string name = lowerCase(host);
    std::lock_guard lock(mutex_);
    auto& store = stores_[name];
    if (!store) {
        // Reading the system's bundle is the costly part: once per host, not once per connection.
        store = X509_STORE_new();
        if (!store) {
            stores_.erase(name);
            return nullptr;
        }
        X509_STORE_set_default_paths(store);
        addAuthoritiesLocked(store, name);
    }
    X509_STORE_up_ref(store);
    return store;
}

bool TrustedAuthorities::trustsChain(const std::vector<std::string>& derChain, const std::string& host) {
    if (derChain.empty() || host.empty()) return false;
    std::unique_ptr<X509, decltype(&X509_free)> leaf(fromDer(derChain.front()), X509_free);
    if (!leaf) return false;
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> intermediates(
        sk_X509_new_null(), [](STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); });
    for (std::size_t i = 1; i < derChain.size(); ++i) {
        if (X509* cert = fromDer(derChain[i])) sk_X509_push(intermediates.get(), cert);
    }
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(makeStore(host), X509_STORE_free);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                            X509_STORE_CTX_free);
    if (!store || !context ||
        !X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()))
        return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const int named = isIpAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())
                                        : X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    return named == 1 && X509_verify_cert(context.get()) == 1;
}

}  // namespace net
