/*
 * Builds the OpenSSL stores that decide which issuers a host's certificate may come from. Files
 * named for later wait in later_ until a store is asked for; loadPending() then parses them into
 * authorities_, and each new store gets the system's authorities plus those whose host list holds
 * the lower-case name. makeStore() keeps one store per host, which trustsChain() verifies against,
 * while makeConnectionStore() builds a fresh one at each call. A change to authorities_ drops the
 * kept stores and raises generation_. Where both locks are needed, loading_ is taken before
 * mutex_.
 */
#include "platform/net/TrustedAuthorities.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/net/HttpUrl.h"

namespace net {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

X509* fromDer(const std::string& der) {
    // d2i_X509 moves the pointer it is given, so it gets a local one. The result is null for bytes
    // that do not parse, and otherwise the caller's to free.
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
    return d2i_X509(nullptr, &bytes, static_cast<long>(der.size()));
}

bool isIpAddress(const std::string& host) {
    ASN1_OCTET_STRING* address = a2i_IPADDRESS(host.c_str());
    ASN1_OCTET_STRING_free(address);
    return address != nullptr;
}

}  // namespace

void TrustedAuthorities::FreeCertificate::operator()(X509* cert) const {
    X509_free(cert);
}

TrustedAuthorities& TrustedAuthorities::shared() {
    static TrustedAuthorities authorities;
    return authorities;
}

TrustedAuthorities::~TrustedAuthorities() {
    std::lock_guard lock(mutex_);
    forgetStoresLocked();
}

void TrustedAuthorities::forgetStoresLocked() {
    // Drops the map's own reference; a store handed out by makeStore() lives on until its holder
    // frees it too.
    for (auto& [host, store] : stores_) X509_STORE_free(store);
    stores_.clear();
    ++generation_;
}

std::uint64_t TrustedAuthorities::generation() const {
    std::lock_guard lock(mutex_);
    return generation_;
}

bool TrustedAuthorities::addFile(const std::string& pemPath, const std::vector<std::string>& hosts) {
    const std::optional<std::string> pem = core::AtomicFile::read(pemPath);
    return pem && addPem(*pem, hosts);
}

bool TrustedAuthorities::addPem(const std::string& pem, const std::vector<std::string>& hosts) {
    Authority authority;
    if (BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))) {
        // Stops at the end of the text or at the first certificate that cannot be parsed; those
        // read before it are kept.
        while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr))
            authority.certs.emplace_back(cert);
        BIO_free(bio);
    }
    if (authority.certs.empty()) return false;
    for (const auto& host : hosts) authority.hosts.push_back(lowerCase(host));
    std::lock_guard lock(mutex_);
    authorities_.push_back(std::move(authority));
    forgetStoresLocked();
    return true;
}

void TrustedAuthorities::addFileWhenUsed(const std::string& pemPath, const std::vector<std::string>& hosts) {
    std::lock_guard lock(mutex_);
    later_.push_back({pemPath, hosts});
}

void TrustedAuthorities::loadPending() {
    // loading_ stays held for the whole read, so a second caller waits until the first one's
    // authorities are in. mutex_ covers just the swap, because addFile() ends in addPem(), which
    // locks mutex_ itself and would deadlock.
    std::lock_guard loading(loading_);
    std::vector<LaterFile> files;
    {
        std::lock_guard lock(mutex_);
        addSettingsAuthorityOnceLocked();
        files.swap(later_);
    }
    for (auto file = files.begin(); file != files.end(); ++file) {
        // Looks at the entries before this one, so the first of equal ones is read: of A, B, A the
        // third is skipped. The same path with another host list is read again.
        if (std::find(files.begin(), file, *file) != file) continue;  // the settings' and the client's alike
        if (!addFile(file->path, file->hosts))
            QV_LOG_ERROR("the certificate authority {} could not be read", file->path);
    }
}

void TrustedAuthorities::reset() {
    std::lock_guard lock(mutex_);
    authorities_.clear();
    later_.clear();
    forgetStoresLocked();
    settingsRead_ = false;
}

void TrustedAuthorities::addSettingsAuthorityOnceLocked() {
    if (settingsRead_) return;
    // Set before the path is looked at, so an absent setting is not looked up again until reset().
    settingsRead_ = true;
    const std::string path = core::Settings::shared().string("gatewayCA");
    if (path.empty()) return;
    const auto gateway = HttpUrl::parse(core::Settings::shared().string("gatewayURL"));
    if (!gateway) {
        QV_LOG_ERROR("the gateway's certificate authority is set without a gateway address");
        return;
    }
    later_.push_back({path, {gateway->host}});
}

std::string TrustedAuthorities::systemFolder() {
    // Gives null in a set-user-ID program, so there the environment cannot choose the folder.
    const char* folder = secure_getenv(X509_get_default_cert_dir_env());
    return folder ? folder : X509_get_default_cert_dir();
}

const std::vector<TrustedAuthorities::Certificate>& TrustedAuthorities::systemCertificates() {
    // Filled once and unchanged afterwards, which lets callers read system_ without mutex_. A
    // failed read also counts as done: system_ then stays empty and the stores rely on the folder.
    std::call_once(systemRead_, [this] {
        // Read as OpenSSL's default paths read the bundle, into a store of their own, then kept.
        X509_STORE* reader = X509_STORE_new();
        X509_LOOKUP* file = reader ? X509_STORE_add_lookup(reader, X509_LOOKUP_file()) : nullptr;
        if (file && X509_LOOKUP_load_file(file, nullptr, X509_FILETYPE_DEFAULT) == 1) {
            STACK_OF(X509)* certs = X509_STORE_get1_all_certs(reader);
            for (int i = 0; i < sk_X509_num(certs); ++i) system_.emplace_back(sk_X509_value(certs, i));
            sk_X509_free(certs);  // the references now belong to system_
        } else {
            QV_LOG_ERROR("the system's certificate authorities could not be read");
        }
        X509_STORE_free(reader);
    });
    return system_;
}

X509_STORE* TrustedAuthorities::newSystemStore(bool withBundle) {
    X509_STORE* store = X509_STORE_new();
    if (!store) return nullptr;
    // What OpenSSL's default paths give a store: the bundle's certificates, and the system's folder for any
    // other issuer. The certificates are shared, never changed: each store only takes a reference.
    if (withBundle) {
        for (const auto& cert : systemCertificates()) X509_STORE_add_cert(store, cert.get());
    }
    if (X509_LOOKUP* folder = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir()))
        X509_LOOKUP_add_dir(folder, nullptr, X509_FILETYPE_DEFAULT);
    return store;
}

bool TrustedAuthorities::hasOwnAuthoritiesLocked(const std::string& host) const {
    return std::any_of(authorities_.begin(), authorities_.end(), [&](const Authority& authority) {
        return std::find(authority.hosts.begin(), authority.hosts.end(), host) != authority.hosts.end();
    });
}

X509_STORE* TrustedAuthorities::makeConnectionStore(const std::string& host) {
    loadPending();
    const std::string name = lowerCase(host);
    bool own = false;
    {
        std::lock_guard lock(mutex_);
        own = hasOwnAuthoritiesLocked(name);
    }
    // The bundle is read outside the lock: the first read takes a while.
    X509_STORE* store = newSystemStore(!own);
    if (!store) return nullptr;
    std::lock_guard lock(mutex_);
    addAuthoritiesLocked(store, name);
    return store;
}

void TrustedAuthorities::addAuthoritiesLocked(X509_STORE* store, const std::string& host) const {
    for (const auto& authority : authorities_) {
        if (std::find(authority.hosts.begin(), authority.hosts.end(), host) == authority.hosts.end())
            continue;
        for (const auto& cert : authority.certs) X509_STORE_add_cert(store, cert.get());
    }
}

X509_STORE* TrustedAuthorities::makeStore(const std::string& host) {
    loadPending();
    const std::string name = lowerCase(host);
    std::lock_guard lock(mutex_);
    // Inserts a null entry for a new host, which must be erased again if no store can be made.
    auto& store = stores_[name];
    if (!store) {
        store = newSystemStore(!hasOwnAuthoritiesLocked(name));
        if (!store) {
            stores_.erase(name);
            return nullptr;
        }
        addAuthoritiesLocked(store, name);
    }
    // The map keeps the first reference and the caller gets this one.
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
        // An intermediate that does not parse is left out; the chain must then hold without it.
        // The stack takes ownership of the others.
        if (X509* cert = fromDer(derChain[i])) sk_X509_push(intermediates.get(), cert);
    }
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(makeStore(host), X509_STORE_free);
    // Declared last so that it is freed first: it points to the store, leaf and intermediates
    // without owning them.
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                            X509_STORE_CTX_free);
    if (!store || !context ||
        !X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()))
        return false;
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    // An address is matched against the certificate's IP entries and a name against its host
    // names, so the two need different calls. The result is tested below, since a failed call
    // would leave the name unchecked.
    const int named = isIpAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str())
                                        : X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    return named == 1 && X509_verify_cert(context.get()) == 1;
}

}  // namespace net
