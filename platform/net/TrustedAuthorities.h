#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct x509_st X509;
typedef struct x509_store_st X509_STORE;

namespace net {

// The certificate authorities an HTTPS request trusts: the system's authorities for every host, and each
// added authority only for the host names it was added for. The PEM file that the settings name under
// "gatewayCA" (the stand-in gateway's local authority) is trusted for the host of the settings' "gatewayURL"
// only, read when the first store is made; so a picture or page on any other host signed by that authority is
// refused. Certificate checks are never switched off; this only widens the set of trusted issuers.
// A host with authorities of its own finds the system's in their folder (as OpenSSL's default paths do for
// an issuer outside the bundle) but not in the bundle: reading the bundle's ~140 certificates costs more
// processor time than the rest of the program's start, and the first requests all go to the gateway.
// Thread-safe.
class TrustedAuthorities {
  public:
    static TrustedAuthorities& shared();
    ~TrustedAuthorities();

    // Adds every certificate of a PEM file, trusted for `hosts` (names or IP addresses as a URL writes them,
    // compared without case). Returns false (and adds nothing) when the file cannot be read or holds no
    // certificate.
    bool addFile(const std::string& pemPath, const std::vector<std::string>& hosts);
    // The same, read when the first store is made, as the settings' authority is: parsing certificates takes
    // OpenSSL about a millisecond the first time, which a program's start need not wait for. A file that
    // cannot be read then is logged and adds nothing.
    void addFileWhenUsed(const std::string& pemPath, const std::vector<std::string>& hosts);
    // Adds every certificate of PEM text, trusted for `hosts`; false when it holds none.
    bool addPem(const std::string& pem, const std::vector<std::string>& hosts);
    // Forgets the added authorities; the settings are read again for the next store (tests).
    void reset();
    // Counts the changes to the authorities: a connection made under an earlier count is not used again.
    std::uint64_t generation() const;

    // The store that checks chains for `host`: the system authorities and those added for that host. Made
    // once per host and shared, only read once made (adding authorities makes it afresh); the caller owns one
    // reference to it.
    X509_STORE* makeStore(const std::string& host);
    // A store of its own for one connection to `host`, with the same authorities as makeStore(): a TLS
    // connection may change its store as it connects, so none is shared between connections. The system's
    // certificates are read from their bundle once for all stores and only referenced by each, which makes a
    // store cheap. The caller owns it.
    X509_STORE* makeConnectionStore(const std::string& host);
    // The folder of the system's authorities (SSL_CERT_DIR, or OpenSSL's own default), which every store
    // also looks in for an issuer it does not hold, as OpenSSL's default paths do.
    static std::string systemFolder();

    // Whether a server's certificate chain (DER, the server's own first, then the intermediates it sent)
    // leads to one of these authorities, is valid now and names `host` (a name or an IP address), checked as
    // an HTTPS request checks it. For engines that check against their own authorities first (web pages).
    bool trustsChain(const std::vector<std::string>& derChain, const std::string& host);

  private:
    struct FreeCertificate {
        void operator()(X509* cert) const;
    };
    using Certificate = std::unique_ptr<X509, FreeCertificate>;
    struct Authority {
        std::vector<Certificate> certs;
        std::vector<std::string> hosts;
    };

    struct LaterFile {
        std::string path;
        std::vector<std::string> hosts;
        bool operator==(const LaterFile&) const = default;
    };

    // Reads the files added for later, the settings' authority among them the first time, each file for the
    // same hosts once; before a store is made.
    void loadPending();
    // Adds the authority the settings name for the gateway's host to the files for later, once (guarded by
    // mutex_).
    void addSettingsAuthorityOnceLocked();
    // The certificates of the system's bundle (SSL_CERT_FILE, or OpenSSL's own default), read on first use;
    // never changed afterwards.
    const std::vector<Certificate>& systemCertificates();
    // A new store with the system's authorities only: their folder, and their bundle `withBundle`.
    X509_STORE* newSystemStore(bool withBundle);
    // Whether authorities were added for `host` (guarded by mutex_).
    bool hasOwnAuthoritiesLocked(const std::string& host) const;
    // Frees the stores made so far (guarded by mutex_).
    void forgetStoresLocked();
    void addAuthoritiesLocked(X509_STORE* store, const std::string& host) const;

    std::once_flag systemRead_;
    std::vector<Certificate> system_;
    mutable std::mutex mutex_;
    bool settingsRead_ = false;
    std::vector<LaterFile> later_;  // guarded by mutex_
    std::mutex loading_;            // held while loadPending() reads, so no store is made before it is done
    std::vector<Authority> authorities_;
    std::map<std::string, X509_STORE*> stores_;  // by host, lower case
    std::uint64_t generation_ = 0;
};

}  // namespace net
