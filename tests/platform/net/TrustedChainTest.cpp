#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

#include "platform/net/TrustedAuthorities.h"
#include "tests/platform/net/TestTls.h"

namespace net {
namespace {

std::string derOf(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(cert, &bytes);
    std::string der(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(length, 0)));
    OPENSSL_free(bytes);
    X509_free(cert);
    return der;
}

// A chain an engine met on its own is trusted as strictly as our HTTPS requests trust one.
TEST(TrustedAuthorities, ChecksAChainAgainstOurAuthoritiesAndTheHost) {
    const auto tls = nettest::TestTls::make("Chain test authority");
    const auto stranger = nettest::TestTls::make("Stranger authority");
    const std::vector<std::string> chain{derOf(tls.serverCertPem)};
    // An instance of its own: the process-wide one trusts the other tests' local servers.
    TrustedAuthorities authorities;
    EXPECT_FALSE(authorities.trustsChain(chain, "127.0.0.1")) << "nobody trusts the issuer yet";

    authorities.addPem(tls.caPem, {"127.0.0.1", "localhost", "127.0.0.2", "pages.example.test"});
    EXPECT_TRUE(authorities.trustsChain(chain, "127.0.0.1"));
    EXPECT_TRUE(authorities.trustsChain(chain, "localhost"));
    EXPECT_FALSE(authorities.trustsChain(chain, "127.0.0.2")) << "another address";
    EXPECT_FALSE(authorities.trustsChain(chain, "pages.example.test")) << "another name";
    EXPECT_FALSE(authorities.trustsChain({derOf(stranger.serverCertPem)}, "127.0.0.1")) << "another issuer";
    EXPECT_FALSE(authorities.trustsChain({}, "127.0.0.1"));
    EXPECT_FALSE(authorities.trustsChain({"not a certificate"}, "127.0.0.1"));

    // An authority vouches only for the hosts it was added for, whatever its certificates name.
    authorities.reset();
    authorities.addPem(tls.caPem, {"localhost"});
    EXPECT_TRUE(authorities.trustsChain(chain, "localhost"));
    EXPECT_FALSE(authorities.trustsChain(chain, "127.0.0.1"));
}

}  // namespace
}  // namespace net
