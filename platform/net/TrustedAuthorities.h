#pragma once

#include <mutex>
#include <string>
#include <vector>

typedef struct x509_store_st X509_STORE;

namespace net {

// The certificate authorities every HTTPS request trusts: the system's authorities plus those added here and
// the PEM file that the settings name under "gatewayCA" (the stand-in gateway's local authority), read when
// the first store is made. Certificate checks are never switched off; this only widens the set of trusted
// issuers. Thread-safe.
class TrustedAuthorities {
  public:
    static TrustedAuthorities& shared();

    // Adds every certificate of a PEM file. Returns false (and adds nothing) when the file cannot be read or
    // holds no certificate.
    bool addFile(const std::string& pemPath);
    // Adds every certificate of PEM text; false when it holds none.
    bool addPem(const std::string& pem);
    // Forgets the added authorities; the settings are read again for the next store (tests).
    void reset();

    // A new store with the system authorities and the added ones; the caller owns it.
    X509_STORE* makeStore();

    // Whether a server's certificate chain (DER, the server's own first, then the intermediates it sent)
    // leads to one of these authorities, is valid now and names `host` (a name or an IP address), checked as
    // an HTTPS request checks it. For engines that check against their own authorities first (web pages).
    bool trustsChain(const std::vector<std::string>& derChain, const std::string& host);

  private:
    void loadSettingsOnce();

    mutable std::mutex mutex_;
    bool settingsRead_ = false;
    std::vector<std::string> pems_;
};

}  // namespace net
