#pragma once

#include <string>

namespace gw {

// The local certificate authority of a data folder and the server certificate it signs for 127.0.0.1 and
// localhost. Made at first start (keys 0600), reused afterwards; the server certificate is renewed when it
// is about to expire. The application is told to trust ca.pem.
class CertificateAuthority {
  public:
    explicit CertificateAuthority(std::string dataDir);

    // Creates what is missing; throws std::runtime_error on failure.
    void ensure();

    std::string caCertPath() const { return dir_ + "/ca.pem"; }
    std::string caKeyPath() const { return dir_ + "/ca-key.pem"; }
    std::string serverCertPath() const { return dir_ + "/server.pem"; }
    std::string serverKeyPath() const { return dir_ + "/server-key.pem"; }

  private:
    std::string dir_;
};

}  // namespace gw
