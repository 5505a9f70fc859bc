#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The certificates a store holds.
int certificates(X509_STORE* store) {
    STACK_OF(X509)* certs = X509_STORE_get1_all_certs(store);
    const int count = sk_X509_num(certs);
    sk_X509_pop_free(certs, X509_free);
    return count;
}

// A connection's store trusts what OpenSSL's default paths trust, every connection has one of its own,
// without the system's bundle being read again for it; a host with authorities of its own holds those and
// finds the system's in their folder, without the bundle.
TEST(TrustedAuthorities, ConnectionStoresHoldTheSystemsOrTheHostsAuthorities) {
    X509_STORE* defaults = X509_STORE_new();
    ASSERT_EQ(X509_STORE_set_default_paths(defaults), 1);
    const int system = certificates(defaults);
    X509_STORE_free(defaults);
    ASSERT_GT(system, 0) << "the machine has a bundle of authorities";

    TrustedAuthorities authorities;
    ASSERT_TRUE(authorities.addPem(nettest::TestTls::make("Connection authority").caPem, {"127.0.0.1"}));
    X509_STORE* first = authorities.makeConnectionStore("127.0.0.1");
    X509_STORE* second = authorities.makeConnectionStore("127.0.0.1");
    X509_STORE* other = authorities.makeConnectionStore("localhost");
    EXPECT_NE(first, second);
    EXPECT_EQ(certificates(first), 1);
    EXPECT_EQ(certificates(second), 1);
    EXPECT_EQ(certificates(other), system) << "the authority is trusted for its own host only";
    for (X509_STORE* store : {first, second, other}) X509_STORE_free(store);
}

// An authority found only in the system's folder (not in its bundle) is trusted, as OpenSSL's default
// paths trust it.
TEST(TrustedAuthorities, StoresLookInTheSystemsFolder) {
    const auto tls = nettest::TestTls::make("Folder authority");
    const std::vector<std::string> chain{derOf(tls.serverCertPem)};
    const std::filesystem::path folder = std::filesystem::path(*tls.folder) / "authorities";
    std::filesystem::create_directory(folder);
    BIO* bio = BIO_new_mem_buf(tls.caPem.data(), static_cast<int>(tls.caPem.size()));
    X509* ca = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    char name[16];
    std::snprintf(name, sizeof name, "%08lx.0", X509_subject_name_hash(ca));
    X509_free(ca);
    std::ofstream(folder / name) << tls.caPem;

    const char* variable = X509_get_default_cert_dir_env();
    const char* before = std::getenv(variable);
    const std::string saved = before ? before : "";
    {
        TrustedAuthorities authorities;
        EXPECT_FALSE(authorities.trustsChain(chain, "127.0.0.1")) << "not in the default folder";
    }
    setenv(variable, folder.c_str(), 1);
    EXPECT_EQ(TrustedAuthorities::systemFolder(), folder.string());
    {
        TrustedAuthorities authorities;
        EXPECT_TRUE(authorities.trustsChain(chain, "127.0.0.1"));
        EXPECT_FALSE(authorities.trustsChain(chain, "127.0.0.2")) << "the certificate names another host";
    }
    {
        TrustedAuthorities authorities;
        ASSERT_TRUE(authorities.addPem(nettest::TestTls::make("Own authority").caPem, {"127.0.0.1"}));
        EXPECT_TRUE(authorities.trustsChain(chain, "127.0.0.1"))
            << "a host with its own still has the folder";
    }
    if (before) {
        setenv(variable, saved.c_str(), 1);
    } else {
        unsetenv(variable);
    }
}

}  // namespace
}  // namespace net
